/*
 * Checks that ObjectPool hands despawned objects out again, refuses a second despawn and drops
 * objects destroyed behind its back. The pool builds through a factory that counts its calls, and
 * a Counter on the object counts the pool's callbacks, so together they tell reuse from a new
 * build.
 */
#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"

using namespace engine;

namespace {
struct Counter : Component, IPoolable {
    int spawns = 0, despawns = 0;
    void OnSpawned() override { ++spawns; }
    void OnDespawned() override { ++despawns; }
};

// The factory keeps the pointer, so the counter must outlive the pool; the tests declare it first.
ObjectPool MakePool(int* built) {
    return ObjectPool([built] {
        ++*built;
        auto* go = GameObject::Create("pooled");
        go->AddComponent<Counter>();
        return go;
    });
}
}  // namespace

// The shared fixture under this file's own suite name.
class ObjectPoolTest : public EngineTest {};

TEST_F(ObjectPoolTest, PoolReusesDespawnedInstances) {
    int built = 0;
    ObjectPool pool = MakePool(&built);
    GameObject* a = pool.Spawn();
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(a->activeSelf());
    GameObject* b = pool.Spawn();
    EXPECT_EQ(a, b);
    EXPECT_EQ(built, 1);
    // The first Spawn notifies a newly built object too, so two spawns give 2.
    EXPECT_EQ(b->GetComponent<Counter>()->spawns, 2);
    EXPECT_EQ(b->GetComponent<Counter>()->despawns, 1);
}

TEST_F(ObjectPoolTest, PoolIgnoresDoubleDespawn) {
    int built = 0;
    ObjectPool pool = MakePool(&built);
    GameObject* a = pool.Spawn();
    EXPECT_TRUE(pool.Despawn(a));
    EXPECT_FALSE(pool.Despawn(a));
    EXPECT_EQ(pool.CountInactive(), 1u);
    GameObject* b = pool.Spawn();
    GameObject* c = pool.Spawn();
    // Had the object been kept twice, both spawns would have returned it.
    EXPECT_NE(b, c);
    EXPECT_EQ(built, 2);
}

TEST_F(ObjectPoolTest, PoolForgetsInstancesDestroyedOutside) {
    int built = 0;
    ObjectPool pool = MakePool(&built);
    GameObject* a = pool.Spawn();
    pool.Despawn(a);
    GameObject::Destroy(a);
    // Destroy takes effect when the frame ends.
    Frames(1);
    EXPECT_EQ(pool.CountInactive(), 0u);
    GameObject* b = pool.Spawn();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(b->activeSelf());
}
