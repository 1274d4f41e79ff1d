/*
 * Pins down when coroutines resume, what stops them, and who keeps their waits alive. Small
 * routines append numbers or clock times to vectors owned by the test, and the tests step frames
 * and compare the records. The same routines run in two ways: started on a component and resumed
 * by the engine each frame, or stepped by hand through Routine or RoutineStepper, where no time
 * needs to pass. The vectors are passed as raw pointers and must outlive the routines that write
 * to them.
 */
#include <memory>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
// Bare component, there only to own coroutines.
struct Host : Component {};

// Adds one time when the wait ends and nothing if the routine is stopped first, so the size of the
// vector tells whether it finished.
Routine WaitThenRecord(YieldInstruction wait, std::vector<double>* ends) {
    co_yield wait;
    ends->push_back(Time::unscaledTimeAsDouble());
}

// The wait run as a nested routine, then one more frame.
Routine NestedWait(YieldInstruction wait, std::vector<double>* ends) {
    // The parent resumes in the frame in which the nested routine ends, so its own entry comes one
    // frame after the nested one.
    co_yield WaitThenRecord(std::move(wait), ends);
    co_yield nullptr;
    ends->push_back(Time::unscaledTimeAsDouble());
}

// Steps another routine by hand and passes on what it yields.
Routine Relay(Routine inner) {
    // The stepper runs nested routines itself, so only plain waits and next-frame yields are
    // passed on to whoever runs the relay.
    RoutineStepper stepper(std::move(inner));
    while (stepper.Step()) co_yield stepper.Current();
}

// Tests whether co_yield would accept the type without running anything. The forwarding reference
// keeps temporaries and named objects apart, which the assertions below depend on.
template <class T>
concept Yieldable = requires(Routine::promise_type& p, T&& t) {
    p.yield_value(std::forward<T>(t));
};
// A custom wait is owned or shared by the routine; one held by reference could die while polled.
static_assert(Yieldable<SharedRealtimeWait>);
// A named shared pointer is fine, as copying it shares the ownership.
static_assert(Yieldable<std::shared_ptr<SharedRealtimeWait>&>);
static_assert(!Yieldable<SharedRealtimeWait&>);
static_assert(!Yieldable<CustomYieldInstruction*>);
static_assert(Yieldable<const YieldInstruction&>);

struct WaitOwner : Component {
    std::shared_ptr<SharedRealtimeWait> wait = std::make_shared<SharedRealtimeWait>(1.0f);
};

// The owner is read only before the first suspension; afterwards only the vector is touched, so
// the owner may be destroyed during the wait.
Routine WaitOnOwner(WaitOwner* owner, std::vector<double>* ends) {
    co_yield owner->wait;
    ends->push_back(Time::unscaledTimeAsDouble());
}

Routine Child(std::vector<int>* log) {
    log->push_back(1);
    co_yield nullptr;
    log->push_back(2);
}
// Together with Child this logs 0 to 4 in order. The 3 follows the 2 without a frame in between,
// because the parent goes on as soon as the child ends.
Routine Parent(std::vector<int>* log) {
    log->push_back(0);
    co_yield Child(log);
    log->push_back(3);
    co_yield nullptr;
    log->push_back(4);
}
Routine Throws() {
    co_yield nullptr;
    throw std::runtime_error("kaput");
}
}  // namespace

// The base SetUp has to run before the host is created. RunUntil allows 1e-9 of slack because
// repeated steps of 0.1 can add up to just under the target, which would cost an extra frame.
class RoutineTest : public EngineTest {
protected:
    Host* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    // Steps frames of 0.1 s until time t (unscaled) is reached.
    static void RunUntil(double t) {
        while (Time::unscaledTimeAsDouble() + 1e-9 < t) Engine::Step(0.1);
    }
};

TEST_F(RoutineTest, WaitsEndAtTheirDeadlines) {
    struct Case {
        const char* name;
        float timeScale;
        bool realtime;
        bool shared;
        std::vector<double> starts;
        std::vector<double> expectedEnds;  // empty: never ends within 3 s
    };
    // The waiter that joins the shared wait at 0.3 ends at 1.0 with the first, since the deadline
    // was set at 0. At scale 0 game time stands still, so only the real-time wait ends.
    const std::vector<Case> cases = {
        {"game-time from 0 and 0.3", 1, false, false, {0.0, 0.3}, {1.0, 1.3}},
        {"shared real-time from 0 and 0.3", 1, true, true, {0.0, 0.3}, {1.0, 1.0}},
        {"game-time at scale 0", 0, false, false, {0.0}, {}},
        {"real-time at scale 0", 0, true, false, {0.0}, {1.0}},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        // The clock starts at 0 again for each case, and the reset engine needs a new host.
        host = GameObject::Create("host")->AddComponent<Host>();
        Time::SetTimeScale(c.timeScale);
        auto shared = std::make_shared<SharedRealtimeWait>(1.0f);
        std::vector<double> ends;
        for (double start : c.starts) {
            RunUntil(start);
            YieldInstruction wait = c.shared
                                        ? YieldInstruction(std::shared_ptr<CustomYieldInstruction>(shared))
                                    : c.realtime ? YieldInstruction(WaitForSecondsRealtime{1.0f})
                                                 : YieldInstruction(WaitForSeconds{1.0f});
            host->StartCoroutine(WaitThenRecord(wait, &ends));
        }
        RunUntil(3.0);
        // Asserted, not just expected, because the loop below indexes both vectors.
        ASSERT_EQ(ends.size(), c.expectedEnds.size()) << c.name;
        for (size_t i = 0; i < ends.size(); ++i) EXPECT_NEAR(ends[i], c.expectedEnds[i], 1e-6) << c.name;
    }
}

TEST_F(RoutineTest, ZeroWaitStillCostsAFrame) {
    std::vector<double> ends;
    host->StartCoroutine(WaitThenRecord(WaitForSeconds{0}, &ends));
    // StartCoroutine has already run the routine up to its wait; even a wait of zero hands control
    // back until the next frame.
    EXPECT_TRUE(ends.empty());
    Frames(1);
    EXPECT_EQ(ends.size(), 1u);
}

TEST_F(RoutineTest, NestedRoutineReturnsControlToItsParent) {
    std::vector<int> log;
    host->StartCoroutine(Parent(&log));
    // Starting the parent runs straight into the child as well, up to the child's first yield.
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    Frames(1);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(RoutineTest, DeactivatingTheOwnerStopsItsRoutines) {
    std::vector<double> ends;
    host->StartCoroutine(WaitThenRecord(WaitForSeconds{0.5f}, &ends));
    Frames(1);
    host->gameObject()->SetActive(false);
    // Switching the object on again does not revive the routine that was stopped; a new one must
    // be started.
    host->gameObject()->SetActive(true);
    Frames(10);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(Engine::coroutineCount(), 0u);
    // Started again after a stop, and switched off twice: the second stop still finds it.
    host->StartCoroutine(WaitThenRecord(WaitForSeconds{0.5f}, &ends));
    host->gameObject()->SetActive(false);
    host->gameObject()->SetActive(true);
    host->StartCoroutine(WaitThenRecord(WaitForSeconds{0.5f}, &ends));
    Frames(1);
    host->gameObject()->SetActive(false);
    Frames(10);
    EXPECT_TRUE(ends.empty());
    EXPECT_EQ(Engine::coroutineCount(), 0u);
}

TEST_F(RoutineTest, StopCoroutineAndDestroyEndRoutines) {
    std::vector<int> a, b;
    Coroutine ca = host->StartCoroutine(Parent(&a));
    // The 0 and 1 were logged during the start itself, so stopping prevents only what would come
    // later.
    host->StopCoroutine(ca);
    Frames(2);
    EXPECT_EQ(a, (std::vector<int>{0, 1}));
    host->StartCoroutine(Parent(&b));
    // Destruction takes effect only after the next frame's routines have run: 2 and 3 are still
    // logged, 4 is not.
    GameObject::Destroy(host->gameObject());
    Frames(3);
    EXPECT_EQ(b, (std::vector<int>{0, 1, 2, 3})) << "runs this frame, then its owner is gone";
}

TEST_F(RoutineTest, EscapedExceptionIsLoggedAndEndsOnlyThatRoutine) {
    LogCapture log;
    std::vector<int> other;
    // Started after the throwing routine, so it also shows that the frame carries on past the
    // exception. It needs both frames to reach 4.
    host->StartCoroutine(Throws());
    host->StartCoroutine(Parent(&other));
    Frames(2);
    EXPECT_TRUE(log.Contains("Exception in coroutine of host: kaput"));
    EXPECT_EQ(other.back(), 4);
}

TEST_F(RoutineTest, SteppedByHand) {
    std::vector<int> log;
    Routine r = Parent(&log);
    ASSERT_TRUE(r.MoveNext());
    // Plain MoveNext hands a nested routine out as the current instruction, unstarted.
    EXPECT_TRUE(std::holds_alternative<std::shared_ptr<Routine>>(r.Current()));
    // The child was never run, so its 1 and 2 are missing from the log; the parent simply
    // continues with 3.
    ASSERT_TRUE(r.MoveNext());
    EXPECT_TRUE(std::holds_alternative<NextFrame>(r.Current()));
    EXPECT_FALSE(r.MoveNext());
    EXPECT_TRUE(r.done());
    EXPECT_EQ(log, (std::vector<int>{0, 3, 4}));
}

TEST_F(RoutineTest, WaitUntilAndWhile) {
    bool flag = false;
    std::vector<int> hits;
    struct Local {
        // A static function keeps its parameters in the coroutine's own frame, whereas a lambda's
        // captures would stay in the closure object.
        static Routine Until(bool* f, std::vector<int>* h) {
            co_yield WaitUntil{[f] { return *f; }};
            h->push_back(1);
            co_yield WaitWhile{[f] { return *f; }};
            h->push_back(2);
        }
    };
    host->StartCoroutine(Local::Until(&flag, &hits));
    Frames(3);
    EXPECT_TRUE(hits.empty());
    flag = true;
    Frames(3);
    EXPECT_EQ(hits, (std::vector<int>{1}));
    // The second wait held through the frames in which the flag was true; once it is false, a
    // single frame is enough.
    flag = false;
    Frames(1);
    EXPECT_EQ(hits, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, SharedRealtimeWaitLeftByStoppedWaitersStartsAfresh) {
    auto shared = std::make_shared<SharedRealtimeWait>(1.0f);
    std::vector<double> ends;
    Coroutine first =
        host->StartCoroutine(WaitThenRecord(std::shared_ptr<CustomYieldInstruction>(shared), &ends));
    RunUntil(0.5);
    // Leaves the shared wait with a deadline of 1.0 and nobody waiting on it.
    host->StopCoroutine(first);
    RunUntil(3.0);
    host->StartCoroutine(WaitThenRecord(std::shared_ptr<CustomYieldInstruction>(shared), &ends));
    RunUntil(5.0);
    ASSERT_EQ(ends.size(), 1u);
    // The new waiter starts at 3.0 and gets the full second. With the old deadline it would have
    // ended almost at once.
    EXPECT_NEAR(ends[0], 4.0, 1e-6);
}

TEST_F(RoutineTest, CustomWaitOutlivesTheObjectThatMadeIt) {
    auto* owner = GameObject::Create("owner")->AddComponent<WaitOwner>();
    // Observes the wait without keeping it alive, so it can show when the last owner lets go.
    std::weak_ptr<SharedRealtimeWait> watched = owner->wait;
    std::vector<double> ends;
    host->StartCoroutine(WaitOnOwner(owner, &ends));
    RunUntil(0.5);
    GameObject::Destroy(owner->gameObject());
    RunUntil(2.0);
    ASSERT_EQ(ends.size(), 1u);
    // The owner was destroyed at 0.5, but the routine's share keeps the wait and its original
    // deadline.
    EXPECT_NEAR(ends[0], 1.0, 1e-6);
    EXPECT_TRUE(watched.expired()) << "released with the routine that waited on it";
}

TEST_F(RoutineTest, StepperByHandRunsNestedRoutinesWithinTheStep) {
    std::vector<int> log;
    RoutineStepper stepper(Parent(&log));
    // Unlike MoveNext, a step enters the nested routine and stops only at a yield that is not a
    // routine.
    ASSERT_TRUE(stepper.Step());
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    ASSERT_TRUE(std::holds_alternative<NextFrame>(stepper.Current()));
    // The child ends inside this step and the parent runs on to its own yield, as it would within
    // one engine frame.
    ASSERT_TRUE(stepper.Step());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FALSE(stepper.Step());
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_TRUE(stepper.finished());

    // A wait is handed out, not honoured: the next step resumes at once.
    std::vector<double> ends;
    RoutineStepper waiting(WaitThenRecord(WaitForSeconds{5}, &ends));
    ASSERT_TRUE(waiting.Step());
    ASSERT_TRUE(std::holds_alternative<WaitForSeconds>(waiting.Current()));
    EXPECT_EQ(std::get<WaitForSeconds>(waiting.Current()).seconds, 5.0f);
    EXPECT_FALSE(waiting.Step());
    EXPECT_EQ(ends.size(), 1u);

    RoutineStepper failing(Throws());
    ASSERT_TRUE(failing.Step());
    // Without the engine to catch and log it, the exception reaches the caller, and the stepper
    // counts as finished.
    EXPECT_THROW(failing.Step(), std::runtime_error);
    EXPECT_TRUE(failing.finished());
}

TEST_F(RoutineTest, RelayedRoutineEndsOnTheFramesOfTheRoutineItself) {
    struct Case {
        const char* name;
        // A factory rather than a value: the direct and the relayed run each need their own wait,
        // or a custom one would share its deadline between them.
        std::function<YieldInstruction()> wait;
        bool nested;
    };
    const std::vector<Case> cases = {
        {"game-time wait", [] { return YieldInstruction(WaitForSeconds{1.0f}); }, false},
        {"zero wait", [] { return YieldInstruction(WaitForSeconds{0}); }, false},
        {"real-time wait", [] { return YieldInstruction(WaitForSecondsRealtime{0.5f}); }, false},
        {"custom wait",
         [] {
             return YieldInstruction(
                 std::shared_ptr<CustomYieldInstruction>(std::make_shared<SharedRealtimeWait>(0.7f)));
         },
         false},
        {"predicate", [] { return YieldInstruction(WaitUntil{[] { return Time::timeAsDouble() > 0.35; }}); },
         false},
        {"nested game-time wait", [] { return YieldInstruction(WaitForSeconds{0.4f}); }, true},
    };
    for (const Case& c : cases) {
        Engine::Reset();
        host = GameObject::Create("host")->AddComponent<Host>();
        std::vector<double> direct, relayed;
        auto make = [&](std::vector<double>* ends) {
            return c.nested ? NestedWait(c.wait(), ends) : WaitThenRecord(c.wait(), ends);
        };
        host->StartCoroutine(make(&direct));
        host->StartCoroutine(Relay(make(&relayed)));
        RunUntil(2.0);
        ASSERT_FALSE(direct.empty()) << c.name;
        // Exact equality is right here, as both routines read the same clock and any difference
        // means another frame.
        EXPECT_EQ(relayed, direct) << c.name;
    }
}

namespace {
// One frame, then logs 1.
Routine OneFrameThenOne(std::vector<int>* log) {
    co_yield nullptr;
    log->push_back(1);
}

// Ends (or replaces) the stepper that runs it, then keeps using its own frame before it yields.
Routine EndsItsOwnStepper(RoutineStepper* self, std::vector<int>* log, bool replace) {
    // Lives in the coroutine's frame and is read after the stepper has let the routine go, so
    // destroying the frame too early would corrupt it.
    std::vector<int> local{7};
    co_yield nullptr;
    if (replace) {
        *self = RoutineStepper(OneFrameThenOne(log));
    } else {
        self->Clear();
    }
    // Still part of the same step: letting go of the routine must not cut it short before its next
    // yield.
    log->push_back(local.front());
    co_yield nullptr;
    log->push_back(-1);  // never resumed again
}
}  // namespace

TEST_F(RoutineTest, RoutineThatEndsItsOwnStepperFinishesItsStepSafely) {
    for (const bool replace : {false, true}) {
        std::vector<int> log;
        // Built empty first so that its address can be handed to the routine it will run;
        // assigning into it keeps that address valid.
        RoutineStepper stepper;
        stepper = RoutineStepper(EndsItsOwnStepper(&stepper, &log, replace));
        ASSERT_TRUE(stepper.Step());
        // After Clear nothing is left to run, so the step reports false; after a replacement it
        // reports true, because the new routine is still pending.
        EXPECT_EQ(stepper.Step(), replace) << replace;
        EXPECT_EQ(log, (std::vector<int>{7})) << replace;
        if (replace) {
            // The replacement starts at the next step, from its beginning.
            EXPECT_TRUE(stepper.Step());
            // The replacement yielded once in the step before and now logs its 1 and ends.
            EXPECT_FALSE(stepper.Step());
            EXPECT_EQ(log, (std::vector<int>{7, 1}));
        }
        EXPECT_TRUE(stepper.finished());
    }
}
