/*
 * Checks the cached, stepped and conditional waits by running coroutines under a clock that the
 * tests advance by hand. Each coroutine yields one wait and then appends its end time to a vector,
 * which the test compares with the expected times. Ends are taken from the unscaled clock, so that
 * waits in game time and in real time can be compared at any time scale.
 */
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "framework/MyWaitForSeconds.h"
#include "framework/WaitForSecondsCache.h"
#include "framework/WaitForSecondsWhile.h"
#include "tests/engine/core/EngineFixture.h"

using engine::Engine;
using engine::Routine;
using engine::Time;

namespace {

struct Host : engine::Component {};

enum class WaitKind { GameCache, RealCache, Stepped };

// Yields one wait of the chosen kind and then records when it resumed. The vector is held by
// pointer and must outlive the coroutine.
Routine WaitOnce(WaitKind kind, float seconds, std::vector<double>* ends) {
    switch (kind) {
        case WaitKind::GameCache:
            co_yield WaitForSecondsCache::Get(seconds);
            break;
        case WaitKind::RealCache:
            co_yield WaitForSecondsCache::GetRealTime(seconds);
            break;
        case WaitKind::Stepped:
            co_yield MyWaitForSeconds(seconds);
            break;
    }
    ends->push_back(Time::unscaledTimeAsDouble());
}

// The predicate is taken by value so that it lives in the coroutine's own frame; a reference could
// dangle after the first suspension.
Routine WaitWhile(std::function<bool()> predicate, float delay, std::vector<double>* ends) {
    co_yield WaitForSecondsWhile(std::move(predicate), delay);
    ends->push_back(Time::unscaledTimeAsDouble());
}

}  // namespace

class WaitsTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = engine::GameObject::Create("host")->AddComponent<Host>();
    }
    // Frames of 0.1 s until the unscaled clock reaches t.
    static void RunUntil(double t) {
        while (Time::unscaledTimeAsDouble() + 1e-9 < t) Engine::Step(0.1);
    }
};

TEST_F(WaitsTest, OneWaitObjectPerExactDuration) {
    EXPECT_EQ(&WaitForSecondsCache::Get(0.5f), &WaitForSecondsCache::Get(0.5f));
    // 0.50000006 is the next float above 0.5, so the cache must compare durations exactly and not
    // within a tolerance.
    EXPECT_NE(&WaitForSecondsCache::Get(0.5f), &WaitForSecondsCache::Get(0.50000006f));
    EXPECT_EQ(WaitForSecondsCache::Get(0.50000006f).seconds, 0.50000006f);
    EXPECT_EQ(WaitForSecondsCache::GetRealTime(0.2f).get(), WaitForSecondsCache::GetRealTime(0.2f).get());
    EXPECT_NE(WaitForSecondsCache::GetRealTime(0.2f).get(), WaitForSecondsCache::GetRealTime(0.5f).get());
    EXPECT_EQ(WaitForSecondsCache::GetRealTime(0.5f)->seconds(), 0.5f);
    EXPECT_EQ(WaitForSecondsCache::WAIT_TWO.seconds, 2.0f);
    EXPECT_EQ(WaitForSecondsCache::WAIT_REAL_ONE()->seconds(), 1.0f);
}

// The cached real-time object is shared and carries its own end time, so a waiter that joins at
// 0.3 ends with the first one at 1.0. The other kinds count for each waiter, which gives 1.3. At
// scale 2 a game second passes in half a real one, and at scale 0 it never does.
TEST_F(WaitsTest, SharedWaitsEndPerWaiterInGameTimeAndTogetherInRealTime) {
    struct Case {
        const char* name;
        WaitKind kind;
        float timeScale;
        std::vector<double> starts;
        std::vector<double> expectedEnds;  // unscaled clock; empty: never ends within 4 s
    };
    const std::vector<Case> cases = {
        {"game time from 0 and 0.3", WaitKind::GameCache, 1, {0.0, 0.3}, {1.0, 1.3}},
        {"real time from 0 and 0.3", WaitKind::RealCache, 1, {0.0, 0.3}, {1.0, 1.0}},
        {"real time ignores the scale", WaitKind::RealCache, 0, {0.0}, {1.0}},
        {"stepped from 0 and 0.3", WaitKind::Stepped, 1, {0.0, 0.3}, {1.0, 1.3}},
        {"stepped at scale 2", WaitKind::Stepped, 2, {0.0}, {0.5}},
        {"stepped at scale 0", WaitKind::Stepped, 0, {0.0}, {}},
        {"game time at scale 0", WaitKind::GameCache, 0, {0.0}, {}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // The reset discards the objects of the previous case, so the old host pointer must be
        // replaced before a coroutine is started on it.
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        std::vector<double> ends;
        for (double start : c.starts) {
            RunUntil(start);
            host->StartCoroutine(WaitOnce(c.kind, 1.0f, &ends));
        }
        RunUntil(4.0);
        // Must stop on a mismatch, as the loop below indexes both vectors with the same counter.
        ASSERT_EQ(ends.size(), c.expectedEnds.size()) << c.name;
        for (size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.expectedEnds[i], 1e-6) << c.name;
    }
}

TEST_F(WaitsTest, SteppedWaitResumesWhenTheScaleIsRaised) {
    Time::SetTimeScale(0);
    std::vector<double> ends;
    host->StartCoroutine(WaitOnce(WaitKind::Stepped, 1.0f, &ends));
    // Five real seconds at scale 0 add nothing to the wait; the full second is counted only from
    // 5.0 on, hence the end at 6.0.
    RunUntil(5.0);
    EXPECT_TRUE(ends.empty());
    Time::SetTimeScale(1);
    RunUntil(6.0);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0], 6.0, 1e-6);
}

TEST_F(WaitsTest, SteppedWaitByHand) {
    MyWaitForSeconds wait(0.3f);
    EXPECT_TRUE(wait.MoveNext());
    EXPECT_TRUE(std::holds_alternative<engine::NextFrame>(wait.Current()));
    Engine::Step(0.1);
    Engine::Step(0.1);
    // After 0.2 of the 0.3 seconds the wait goes on. Two more steps bring it to 0.4, clear of the
    // rounding that would decide the result at exactly 0.3.
    EXPECT_TRUE(wait.MoveNext());
    Engine::Step(0.1);
    Engine::Step(0.1);
    EXPECT_FALSE(wait.MoveNext());
    // Reset makes the finished object usable again for a full wait.
    wait.Reset();
    EXPECT_TRUE(wait.MoveNext());
}

TEST_F(WaitsTest, WaitWhileEndsOnTheConditionOrTheDelay) {
    struct Case {
        const char* name;
        double conditionTurnsFalseAt;  // negative: false from the start
        double expectedEnd;
    };
    // The condition is first tested one frame after the start, so even a false one ends at 0.1,
    // and the one-second delay runs out at 1.1. The value 99 lies far beyond the three seconds
    // run, so there only the delay can end the wait.
    const Case cases[] = {
        {"false at once ends on the first test", -1, 0.1},
        {"true throughout ends after the delay", 99, 1.1},
        {"turns false before the delay", 0.5, 0.5},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        host = engine::GameObject::Create("host")->AddComponent<Host>();
        std::vector<double> ends;
        const double turn = c.conditionTurnsFalseAt;
        // The small margin absorbs the error from summing steps of 0.1, so the condition turns
        // false on the frame at 0.5 and not one later.
        host->StartCoroutine(WaitWhile([turn] { return Time::timeAsDouble() + 1e-9 < turn; }, 1.0f, &ends));
        RunUntil(3.0);
        ASSERT_EQ(ends.size(), 1u) << c.name;
        EXPECT_NEAR(ends[0], c.expectedEnd, 1e-6) << c.name;
    }
}
