// The pool of one template: who hears a spawn and a despawn as the instance's tree changes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "framework/ContentPool.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

using Kestor::GameCore::ContentPool;

// Tells both hooks apart by name in one shared log.
std::vector<std::string>* heard = nullptr;

struct Listener : engine::Component, engine::IPoolable {
    std::string label;
    void OnSpawned() override { heard->push_back("spawn " + label); }
    void OnDespawned() override { heard->push_back("despawn " + label); }
};

// The listener's part lies after another base, so it does not start where the component does.
struct Padding {
    virtual ~Padding() = default;
    double fill[3] = {1, 2, 3};
};
struct OffsetListener : engine::Component, Padding, engine::IPoolable {
    std::string label;
    void OnSpawned() override { heard->push_back("spawn " + label + " " + std::to_string(fill[2])); }
    void OnDespawned() override { heard->push_back("despawn " + label); }
};

struct Quiet : engine::Component {};

template <class T>
T* Labelled(engine::GameObject* go, const std::string& label) {
    auto* c = go->AddComponent<T>();
    c->label = label;
    return c;
}

engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    return engine::GameObject::Create(name, parent->transform());
}

}  // namespace

class ContentPoolTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        heard = &log;
    }
    void TearDown() override {
        heard = nullptr;
        EngineTest::TearDown();
    }
    std::vector<std::string> log;
};

// Reading the tree again after a change finds every listener of each type where it lies, whether
// that type was met before or not, and drops the ones that left.
TEST_F(ContentPoolTest, ListenersAreFoundAgainAfterTheTreeChanges) {
    ContentPool pool([] {
        auto* go = engine::GameObject::Create("instance");
        go->AddComponent<Quiet>();
        Labelled<Listener>(go, "root");
        Labelled<OffsetListener>(Child(go, "arm"), "arm");
        return go;
    });
    engine::GameObject* go = pool.Spawn();
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn root", "spawn arm 3.000000"}));

    // Another object's subtree joins; a listener of a known type and a quiet one come with it.
    engine::GameObject* guest = Child(go, "guest");
    guest->AddComponent<Quiet>();
    Labelled<OffsetListener>(guest, "guest");
    Labelled<Listener>(Child(guest, "deep"), "deep");
    log.clear();
    ASSERT_TRUE(pool.Despawn(go));
    EXPECT_EQ(log,
              (std::vector<std::string>{"despawn root", "despawn arm", "despawn guest", "despawn deep"}));

    // It leaves again, and the arm's listener goes.
    guest->transform()->SetParent(nullptr);
    engine::GameObject::DestroyImmediate(
        go->transform()->Find("arm")->gameObject()->GetComponent<OffsetListener>());
    log.clear();
    ASSERT_EQ(pool.Spawn(), go);
    EXPECT_EQ(log, (std::vector<std::string>{"spawn root"}));
    log.clear();
    ASSERT_TRUE(pool.Despawn(go));
    EXPECT_EQ(log, (std::vector<std::string>{"despawn root"}));
}
