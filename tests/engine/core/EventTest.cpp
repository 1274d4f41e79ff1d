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

TEST_F(EngineTest, DetachThenAttachListensOnce) {
    Event<int> e;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    for (int i = 0; i < 3; ++i) {
        e.RemoveListener(l, &Listener::OnValue);
        e.AddListener(l, &Listener::OnValue);
    }
    e.Invoke(5);
    EXPECT_EQ(l->hits, 1);
    EXPECT_EQ(l->sum, 5);
}

TEST_F(EngineTest, RemoveAllKeepsConfiguredListeners) {
    Event<> e;
    int configured = 0, runtime = 0;
    e.AddPersistentListener([&] { ++configured; });
    e.AddListener([&] { ++runtime; });
    e.RemoveAllListeners();
    e.Invoke();
    EXPECT_EQ(configured, 1);
    EXPECT_EQ(runtime, 0);
}

TEST_F(EngineTest, DestroyedOwnersListenerIsSkipped) {
    Event<int, float, const char*, bool> e;
    auto* l = GameObject::Create("l")->AddComponent<Listener>();
    int calls = 0;
    e.AddListener(l, [&](int, float, const char*, bool) { ++calls; });
    e.Invoke(1, 2.0f, "x", true);
    GameObject::Destroy(l->gameObject());
    Frames(1);
    e.Invoke(1, 2.0f, "x", true);
    EXPECT_EQ(calls, 1);
}

TEST_F(EngineTest, RaiseWorksOnASnapshot) {
    Event<> e;
    std::vector<char> order;
    ListenerToken second;
    e.AddListener([&] {
        order.push_back('a');
        e.RemoveListener(second);                      // removed during the raise: not called
        e.AddListener([&] { order.push_back('c'); });  // added during the raise: next time
    });
    second = e.AddListener([&] { order.push_back('b'); });
    e.Invoke();
    EXPECT_EQ(order, (std::vector<char>{'a'}));
}
