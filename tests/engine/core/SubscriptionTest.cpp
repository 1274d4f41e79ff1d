/*
 * Checks that a Subscription owns one listener: dropping, resetting or overwriting it removes that
 * listener, and moving it passes the ownership on. The first tests run the same steps over several
 * kinds of listener list, each wrapped in a Source of callbacks. The later ones use Event directly
 * for plain owners, for removing all listeners at once and for components that keep their
 * subscriptions until they are destroyed.
 */
#include "engine/core/Subscription.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/Application.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Observable.h"

using namespace engine;

namespace {

// One kind of listener list, driven the same way whatever it is.
struct Source {
    // Adapts a callback without arguments to the list's own signature; the caller must hold the
    // returned Subscription for the callback to stay registered.
    std::function<Subscription(std::function<void()>)> add;
    std::function<void()> raise;
    std::function<void()> destroy;  // empty: the list lives for the whole program
};

struct SourceCase {
    const char* name;
    std::function<Source()> make;
};

const SourceCase kSources[] = {
    {"Event",
     [] {
         // The outer shared_ptr gives all three lambdas the same slot, so destroy can empty it
         // while the others still hold it. After that neither add nor raise may be called, since
         // both dereference the slot.
         auto e = std::make_shared<std::unique_ptr<Event<int>>>(std::make_unique<Event<int>>());
         return Source{[e](std::function<void()> fn) { return (*e)->AddListener([fn](int) { fn(); }); },
                       [e] { (*e)->Invoke(1); }, [e] { e->reset(); }};
     }},
    {"ObservableValue",
     [] {
         // Raising adds one to the current value, so the value differs every time: 0 becomes 1,
         // then 2.
         auto v = std::make_shared<std::unique_ptr<ObservableInt>>(std::make_unique<ObservableInt>(0));
         return Source{
             [v](std::function<void()> fn) { return (*v)->AddListener([fn](const int&) { fn(); }); },
             [v] { (*v)->SetValue((*v)->Value() + 1); }, [v] { v->reset(); }};
     }},
    {"ApplicationFocus",
     [] {
         // Raising flips the current focus state, so each call reports a change. There is no
         // object to destroy, hence the empty third member.
         return Source{
             [](std::function<void()> fn) { return Application::AddFocusListener([fn](bool) { fn(); }); },
             [] { Application::RaiseFocus(!Application::isFocused()); },
             {}};
     }},
};

}  // namespace

class SubscriptionTest : public EngineTest {};

TEST_F(SubscriptionTest, ListenerEndsWithItsScopeOrReset) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.name);
        Source src = c.make();
        // Declared before the subscriptions, so the counters outlive the lambdas that refer to
        // them.
        int scoped = 0, reset = 0, kept = 0;
        Subscription early = src.add([&] { ++reset; });
        Subscription stays = src.add([&] { ++kept; });
        {
            Subscription inner = src.add([&] { ++scoped; });
            EXPECT_TRUE(inner.active());
            src.raise();
        }
        early.Reset();
        EXPECT_FALSE(early.active());
        early.Reset();  // a second release is nothing
        src.raise();
        EXPECT_EQ(scoped, 1);
        EXPECT_EQ(reset, 1);
        // This one heard both raises, while the other two were gone before the second.
        EXPECT_EQ(kept, 2);
    }
}

TEST_F(SubscriptionTest, MovingHandsOnTheOneListener) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.name);
        Source src = c.make();
        int a = 0, b = 0;
        Subscription first = src.add([&] { ++a; });
        Subscription moved(std::move(first));
        EXPECT_FALSE(first.active());  // NOLINT(bugprone-use-after-move): a moved-from hold is empty
        first.Reset();                 // and releasing it leaves the listener alone
        src.raise();
        EXPECT_EQ(a, 1);

        Subscription other = src.add([&] { ++b; });
        moved = std::move(other);  // the listener it held before is removed
        src.raise();
        // The assignment dropped the first listener, so the second raise reaches only b and a
        // stays at 1.
        EXPECT_EQ(a, 1);
        EXPECT_EQ(b, 1);

        std::vector<Subscription> many;
        for (int i = 0; i < 8; ++i) many.push_back(src.add([&] { ++a; }));  // survives reallocation
        src.raise();
        // Eight new listeners each add one to the 1 already there.
        EXPECT_EQ(a, 9);
    }
}

TEST_F(SubscriptionTest, ListDestroyedFirstLeavesAnEmptyHold) {
    for (const SourceCase& c : kSources) {
        SCOPED_TRACE(c.name);
        Source src = c.make();
        if (!src.destroy) continue;  // lives for the whole program
        int heard = 0;
        Subscription sub = src.add([&] { ++heard; });
        Subscription released = src.add([&] { ++heard; });
        // Both subscriptions are still held here, so the list goes first and they have to notice
        // it.
        src.destroy();
        EXPECT_FALSE(sub.active());
        released.Reset();  // reaches nothing freed
        // An inactive hold can still be moved, and its destructor then runs with the list already
        // gone.
        Subscription later = std::move(sub);
        EXPECT_EQ(heard, 0);
    }
}

namespace {

// Member functions of a plain class: only a held subscription can call them.
struct Plain {
    int* calls;
    void On(int) { ++*calls; }
};

// Turns "does this call compile" into a bool, so the refusal of a plain class can be asserted
// below instead of breaking the build.
template <class E, class C>
concept CanConfigure = requires(E& e, C* c) {
    e.AddPersistentListener(c, &C::On);
};

// Copies would give one listener two owners. The noexcept move lets a vector move its elements
// when it grows.
static_assert(!std::is_copy_constructible_v<Subscription> &&
              std::is_nothrow_move_constructible_v<Subscription>);
static_assert(
    std::is_same_v<decltype(std::declval<Event<int>&>().AddListener(std::declval<Plain*>(), &Plain::On)),
                   Subscription>);
static_assert(!CanConfigure<Event<int>, Plain>, "a plain owner never gets a listener without a hold");

}  // namespace

TEST_F(SubscriptionTest, DeletedPlainOwnerIsNeverCalled) {
    // Declared before the holder, so the event outlives the subscription that points into it.
    Event<int> e;
    int calls = 0;
    struct Holder {
        Plain plain;
        // Members are destroyed in reverse order, so the subscription ends before the object it
        // calls.
        Subscription sub;
    };
    auto holder = std::make_unique<Holder>(Holder{Plain{&calls}, {}});
    holder->sub = e.AddListener(&holder->plain, &Plain::On);
    e.Invoke(1);
    holder.reset();  // the owner goes, and its subscription with it
    e.Invoke(2);     // used to run On on freed memory
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(e.listenerCount(), 0u);
}

TEST_F(SubscriptionTest, RemoveAllLeavesHoldsThatTouchNoNewerListener) {
    Event<> e;
    int old = 0, newer = 0;
    Subscription stale = e.AddListener([&] { ++old; });
    e.RemoveAllListeners();
    Subscription fresh = e.AddListener([&] { ++newer; });
    // Its listener went with RemoveAllListeners, so this must not take away the one added since.
    stale.Reset();
    e.Invoke();
    EXPECT_EQ(old, 0);
    EXPECT_EQ(newer, 1);
}

namespace {

// Listens to a shared event and, in OnDestroy, raises it to see whether it still hears.
struct KeepingListener : Component {
    // Awake dereferences this, so it has to be set before the component is added.
    static inline Event<int>* event = nullptr;
    static inline std::vector<std::string> log;
    void Awake() override {
        Listen(*event, &KeepingListener::OnValue);
        Listen(*event, &KeepingListener::OnValue);  // again: still once
        // Keep hands the subscription to the component, which ends it on destruction; the lambda
        // captures this and must not outlive it.
        Keep(event->AddListener(
            [this](int v) { log.push_back(gameObject()->name() + " lambda " + std::to_string(v)); }));
    }
    void OnValue(int v) { log.push_back(gameObject()->name() + " member " + std::to_string(v)); }
    void OnDestroy() override {
        log.push_back(gameObject()->name() + " OnDestroy");
        // If a listener were still attached, this would add a "member 0" or "lambda 0" entry to
        // the log.
        event->Invoke(0);
    }
};

struct DestroyCase {
    const char* name;
    void (*destroy)(GameObject*);
};

const DestroyCase kDestroys[] = {
    {"Destroy",
     [](GameObject* go) {
         // Destroy alone leaves the object in place until the engine steps, so the step completes
         // it before the test goes on.
         GameObject::Destroy(go);
         Engine::Step(0.1);
     }},
    {"DestroyImmediate", [](GameObject* go) { GameObject::DestroyImmediate(go); }},
};

}  // namespace

TEST_F(SubscriptionTest, KeptSubscriptionsEndBeforeOnDestroy) {
    for (const DestroyCase& c : kDestroys) {
        SCOPED_TRACE(c.name);
        Event<int> e;
        KeepingListener::event = &e;
        KeepingListener::log.clear();
        GameObject* go = GameObject::Create("k");
        go->AddComponent<KeepingListener>();
        e.Invoke(1);
        c.destroy(go);
        e.Invoke(2);
        // Value 1 is logged once by the member despite two Listen calls; values 0 and 2 leave no
        // entry, because the listeners ended before OnDestroy ran.
        EXPECT_EQ(KeepingListener::log,
                  (std::vector<std::string>{"k member 1", "k lambda 1", "k OnDestroy"}));
        EXPECT_EQ(e.listenerCount(), 0u);
        // The event is local to this pass of the loop, so the static pointer must not keep its
        // address.
        KeepingListener::event = nullptr;
    }
}
