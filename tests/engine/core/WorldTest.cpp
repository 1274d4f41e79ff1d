/*
 * Checks how long the parts of a World live: state made on demand, the order in which
 * Engine::Reset tears things down, and what must not reach the next world. The helper types append
 * to one event log as they die, so a test reads the teardown order straight from it. The
 * parameterised suite wraps a single Reset between two probes, which gives unrelated kinds of
 * engine state the same check.
 */
#include "engine/core/World.h"

#include <string>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

std::vector<std::string> events;

struct Counter {
    int n = 0;
};

struct Named {
    explicit Named(std::string n) : name(std::move(n)) {}
    // Not copyable, so one slot logs one death.
    Named(const Named&) = delete;
    Named& operator=(const Named&) = delete;
    ~Named() { events.push_back(name + " gone"); }
    std::string name;
};
struct First : Named {
    First() : Named("first") {}
};
struct Second : Named {
    Second() : Named("second") {}
};

// Module state that live objects register into, like a renderer or canvas list.
struct Members {
    Members() = default;
    Members(const Members&) = delete;
    Members& operator=(const Members&) = delete;
    // The count tells whether members could still unregister: 0 means they left before this slot
    // died.
    ~Members() { events.push_back("members gone holding " + std::to_string(names.size())); }
    std::vector<std::string> names;
};

struct Member : Component {
    // Get makes Members on first use, so waking the first Member also fixes that slot's place in
    // the teardown order.
    void Awake() override { World::Current().Get<Members>().names.push_back(gameObject()->name()); }
    void OnDestroy() override {
        // Needs the dying world to be current and its Members slot still alive, which is the order
        // the reset test pins.
        std::erase(World::Current().Get<Members>().names, gameObject()->name());
        events.push_back(gameObject()->name() + " destroyed");
    }
};

// Leaves something behind as it dies.
struct Littering : Component {
    void OnDestroy() override { GameObject::Create("litter")->AddComponent<Member>(); }
};

struct Once : Component {};

}  // namespace

class WorldTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Cleared last, so nothing logged during the base set-up counts towards a test.
        events.clear();
    }
};

TEST_F(WorldTest, SlotIsMadeOnFirstUseKeptThenFreshAfterReset) {
    Counter& c = World::Current().Get<Counter>();
    // Any value but the default 0 would do; it lets the last check tell a fresh slot from a kept
    // one.
    c.n = 5;
    EXPECT_EQ(&World::Current().Get<Counter>(), &c);
    Engine::Reset();
    EXPECT_EQ(World::Current().Get<Counter>().n, 0);
}

TEST_F(WorldTest, ResetDestroysObjectsWhileStateIsWholeThenSlotsNewestFirst) {
    World::Current().Get<First>();
    GameObject::Create("a")->AddComponent<Member>();  // makes Members
    World::Current().Get<Second>();
    Engine::Reset();
    // Slots were made as First, Members, Second. The object dies first and takes its name out,
    // hence "holding 0", then the slots go in reverse.
    const std::vector<std::string> expected = {"a destroyed", "second gone", "members gone holding 0",
                                               "first gone"};
    EXPECT_EQ(events, expected);
}

TEST_F(WorldTest, ObjectsMadeWhileTheWorldDiesDieWithIt) {
    // A baseline, so handles already live at this point don't matter.
    const size_t before = HandleTable::LiveCount();
    GameObject::Create("a")->AddComponent<Littering>();
    Engine::Reset();
    EXPECT_EQ(HandleTable::LiveCount(), before);
    // Littering logs nothing itself, so the first event can only come from the object it made
    // during teardown.
    EXPECT_EQ(events.front(), "litter destroyed");
}

TEST_F(WorldTest, HandleFromAnOldWorldStaysAbsentWhenTheNewOneReusesItsSlot) {
    Ref<GameObject> old(GameObject::Create("old"));
    Engine::Reset();
    Ref<GameObject> fresh(GameObject::Create("fresh"));
    EXPECT_FALSE(old);
    EXPECT_TRUE(fresh);
}

struct Forgotten {
    const char* name;
    void (*make)();
    bool (*stillThere)();
};

class WorldResetForgets : public EngineTest, public ::testing::WithParamInterface<Forgotten> {};

TEST_P(WorldResetForgets, WhatTheOldWorldHeld) {
    GetParam().make();
    // Without this check a probe that can't see the state would pass after the reset.
    ASSERT_TRUE(GetParam().stillThere());
    Engine::Reset();
    EXPECT_FALSE(GetParam().stillThere());
}

namespace {
int systemRuns = 0;
}

INSTANTIATE_TEST_SUITE_P(
    World, WorldResetForgets,
    ::testing::Values(
        Forgotten{"System",
                  [] {
                      systemRuns = 0;
                      Engine::AddSystem(Phase::PostUpdate, "count", [] { ++systemRuns; });
                  },
                  [] {
                      // The counter is a plain global that outlives the world, so the probe looks
                      // for growth over one step, not for a value.
                      const int was = systemRuns;
                      Engine::Step(0.1);
                      return systemRuns > was;
                  }},
        Forgotten{"SceneBuilder", [] { SceneManager::RegisterScene("Kept", [] {}); },
                  [] { return SceneManager::HasScene("Kept"); }},
        Forgotten{"ExecutionOrder", [] { ExecutionOrder::Set<Once>(-5); },
                  [] { return ExecutionOrder::Get(typeid(Once)) == -5; }},
        Forgotten{"TimeScale", [] { Time::SetTimeScale(0.5f); }, [] { return Time::timeScale() == 0.5f; }},
        Forgotten{"Clock",
                  [] {
                      Engine::Step(0.25);
                      Time::SetRealtimeClock([] { return 99.0; });
                  },
                  [] { return Time::frameCount() > 0 || Time::realtimeSinceStartup() == 99.0; }}),
    [](const ::testing::TestParamInfo<Forgotten>& info) { return std::string(info.param.name); });
