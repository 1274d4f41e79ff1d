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
