#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
struct Listener : Component {
    int hits = 0;
    int sum = 0;
    void OnValue(int v) {
        ++hits;
        sum += v;
    }
};
}  // namespace

// The shared fixture under this file's own suite name.
class EventTest : public EngineTest {};

TEST_F(EventTest, DetachThenAttachListensOnce) {
    Event<int> e;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    Subscription held;
    std::vector<Subscription> kept;
    for (int i = 0; i < 3; ++i) {
        held.Reset();
        held = e.AddListener(l, &Listener::OnValue);
        kept.push_back(e.AddListener(l, &Listener::OnValue));  // attached again: replaces the earlier one
    }
    e.Invoke(5);
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(l->sum, 5);
    EXPECT_EQ(e.listenerCount(), 1u);
}

TEST_F(EventTest, RemoveAllKeepsConfiguredListeners) {
    Event<> e;
    int configured = 0, runtime = 0;
    e.AddPersistentListener([&] { ++configured; });
    auto sub = e.AddListener([&] { ++runtime; });
    e.RemoveAllListeners();
    EXPECT_FALSE(sub.active());
    e.Invoke();
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(runtime, 0);
}

TEST_F(EventTest, DestroyedOwnersListenerIsSkipped) {
    Event<int, float, const char*, bool> e;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    int calls = 0;
    auto sub = e.AddListener(l, [&](int, float, const char*, bool) { ++calls; });
    e.Invoke(1, 2.0f, "x", true);
    GameObject::Destroy(l->gameObject());
    Frames(1);
    e.Invoke(1, 2.0f, "x", true);
    EXPECT_EQ(calls, 1);
}

TEST_F(EventTest, RaiseWorksOnASnapshot) {
    Event<> e;
    std::vector<char> order;
    Subscription second, third;
    auto first = e.AddListener([&] {
        order.push_back('a');
        second.Reset();                                        // removed during the raise: not called
        third = e.AddListener([&] { order.push_back('c'); });  // added during the raise: next time
    });
    second = e.AddListener([&] { order.push_back('b'); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<char>{'a'}));
}

// What a listener may do to its own event in the middle of a raise; the listeners after it see
// the outcome. Each case names who is called in this raise and in the next one.
TEST_F(EventTest, ListenersMayChangeTheirEventDuringARaise) {
    struct Held {
        std::unique_ptr<Event<>> event = std::make_unique<Event<>>();
        Subscription first, second;
        std::vector<Subscription> added;
        std::vector<char> order;
        void Add() {
            added.push_back(event->AddListener([this] { order.push_back('c'); }));
        }
    };
    const struct {
        const char* name;
        void (*act)(Held&);
        std::vector<char> thisRaise;
        std::vector<char> nextRaise;
    } cases[] = {
        {"removes itself", [](Held& h) { h.first.Reset(); }, {'a', 'b', 'p'}, {'b', 'p'}},
        {"removes the next one", [](Held& h) { h.second.Reset(); }, {'a', 'p'}, {'a', 'p'}},
        {"adds one", [](Held& h) { h.Add(); }, {'a', 'b', 'p'}, {'a', 'b', 'p', 'c'}},
        {"removes the next one, then adds one",
         [](Held& h) {
             h.second.Reset();
             h.Add();
         },
         {'a', 'p'},
         {'a', 'p', 'c'}},
        {"raises it again, adding one first",
         [](Held& h) {
             if (!h.added.empty()) return;
             h.Add();
             h.event->Invoke();  // sees the one just added; the outer raise does not
         },
         {'a', 'b', 'p', 'c', 'a', 'b', 'p'},
         {'a', 'b', 'p', 'c'}},
        {"clears the run-time listeners", [](Held& h) { h.event->RemoveAllListeners(); }, {'a', 'p'}, {'p'}},
        {"destroys the event", [](Held& h) { h.event.reset(); }, {'a'}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Held h;
        // Long enough to live on the heap, so a listener freed under its own raise is caught.
        const std::string tag = "the first listener, still whole after acting";
        h.first = h.event->AddListener([&h, &c, tag] {
            c.act(h);
            EXPECT_EQ(tag.size(), 44u);
            h.order.push_back('a');
        });
        h.second = h.event->AddListener([&h] { h.order.push_back('b'); });
        h.event->AddPersistentListener([&h] { h.order.push_back('p'); });
        h.event->Invoke();
        EXPECT_EQ(h.order, c.thisRaise);
        h.order.clear();
        if (h.event) h.event->Invoke();
        EXPECT_EQ(h.order, c.nextRaise);
    }
}

// A listener removed during a raise stays in the list until the raise is over; it must not be
// counted meanwhile, and what it holds must be let go of before long.
TEST_F(EventTest, ListenerRemovedDuringARaiseIsGoneByTheNextOne) {
    Event<> e;
    auto token = std::make_shared<int>(0);
    Subscription removed = e.AddListener([token] { ++*token; });
    size_t countDuringRaise = 0;
    auto remover = e.AddListener([&] {
        removed.Reset();
        countDuringRaise = e.listenerCount();
    });
    e.AddPersistentListener([] {});
    // The remover runs after the one it removes, so the removed one ran in this raise.
    e.Invoke();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(countDuringRaise, 2u);
    EXPECT_EQ(e.listenerCount(), 2u);
    EXPECT_EQ(e.persistentListenerCount(), 1u);
    e.Invoke();
    EXPECT_EQ(*token, 1);
    EXPECT_EQ(token.use_count(), 1);
    EXPECT_FALSE(removed.active());
    EXPECT_TRUE(remover.active());
    remover.Reset();
    EXPECT_EQ(e.listenerCount(), 1u);
}
