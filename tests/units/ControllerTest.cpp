// The task controller: frame timing of its steps, triggers by priority, and its restart rules.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "tests/support/ParamName.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/CharacterDieTask.h"
#include "units/tasks/CharacterEndGameTask.h"
#include "units/tasks/CharacterHitTask.h"
#include "units/tasks/CharacterMoveTask.h"
#include "units/tasks/CharacterPickUpTask.h"
#include "units/tasks/CharacterStunTask.h"
#include "units/tasks/ContinueTask.h"
#include "units/tasks/IdleTask.h"
#include "units/tasks/MoveRandomTask.h"
#include "units/tasks/MoveToTargetTask.h"

namespace {

using Zarnet::CharacterTask;
using Zarnet::TaskPriority;

// Logs its start, every advance of its work and its end, with the frame each happened on.
class ProbeTask : public CharacterTask {
public:
    // Counts the waits between work entries, so the work is logged yields + 1 times: 3 gives four
    // entries and 0 gives one.
    int yields = 0;
    bool zeroWaits = false;  // wait 0 s instead of yielding a frame
    // A null log turns logging off. When log is set, frame0 must be set too, because Log() reads
    // it without a check of its own.
    std::vector<std::string>* log = nullptr;
    int64_t* frame0 = nullptr;

    void Run() override {
        CharacterTask::Run();
        Log("start");
    }
    engine::Routine Doing() override {
        // The exit test stands between the log entry and the wait, so no wait follows the last
        // entry and the routine ends on the frame of that entry.
        for (int i = 0;; ++i) {
            Log("work");
            if (i >= yields) break;
            if (zeroWaits) {
                co_yield Wait(0.0f);
            } else {
                co_yield nullptr;
            }
        }
    }
    void Done() override {
        CharacterTask::Done();
        Log("done");
    }

private:
    // Keeps two characters of the object's name, which fits P0 to P9; an eleventh probe, P10,
    // would be logged as P1. Frames are counted from *frame0, so the expected strings don't depend
    // on how many frames ran earlier.
    void Log(const std::string& what) {
        if (log)
            log->push_back(gameObject()->name().substr(0, 2) + " " + what + " " +
                           std::to_string(engine::Time::frameCount() - *frame0));
    }
};

// Owns the log and the start frame that the probes point to, so every probe of a test writes into
// one list and the order of entries across tasks can be compared.
class ControllerTest : public UnitsTest {
protected:
    // A hero whose round-robin queue holds only the given probes.
    MainCharacter* HeroWith(std::vector<ProbeTask*>* probes, int count, int yields) {
        MakeWorld({ItemID::A});
        MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
        Controller* c = ControllerOf(unit);
        // Emptying the queue and dropping the idle task leaves the round robin nothing but the
        // probes. With a count of 0 there is nothing at all to fall back on, so only a trigger can
        // give the controller work.
        c->taskList.clear();
        c->idleTask = nullptr;
        for (int i = 0; i < count; ++i) {
            // The probe becomes a child of the controller's own transform, and its object name, P
            // plus the index, is what Log() prints.
            auto* go = engine::GameObject::Create("P" + std::to_string(i), c->transform());
            auto* p = go->AddComponent<ProbeTask>();
            p->yields = yields;
            p->loop = true;
            p->priority = TaskPriority::Attack;
            p->log = &log;
            p->frame0 = &frame0;
            c->taskList.push_back(p);
            if (probes) probes->push_back(p);
        }
        // Setup comes after the probes are filed, so it runs on the edited task list and not on
        // the one the unit was spawned with.
        unit->Setup(ItemID::A, AnimID::Idle);
        return unit;
    }
    void StartNow(MainCharacter* unit) {
        // The frame is noted before the state change because the first task starts inside that
        // call. Noted afterwards, its start entry would be measured from the old value of frame0.
        frame0 = engine::Time::frameCount();
        unit->ChangeState(State::Start, State::None, nullptr, nullptr);
    }

    std::vector<std::string> log;
    int64_t frame0 = 0;
};

// The parameter is the number of yields in the work of both probes.
class ControllerTiming : public ControllerTest, public ::testing::WithParamInterface<int> {};

// For k = 3 the first probe starts on frame 0, works on frames 1 to 4, is done on 5, and the
// second starts on 6. For k = 0 the same steps fall on 0, 1, 2 and 3. Starting, finishing and
// taking the next task thus cost a frame each, and comparing the whole log also rules out extra
// entries.
TEST_P(ControllerTiming, StartWorkDoneAndNextStartFallOnTheirFrames) {
    const int k = GetParam();
    MainCharacter* unit = HeroWith(nullptr, 2, k);
    StartNow(unit);
    Frames(k + 3);
    std::vector<std::string> expected{"P0 start 0"};
    for (int f = 1; f <= k + 1; ++f) expected.push_back("P0 work " + std::to_string(f));
    expected.push_back("P0 done " + std::to_string(k + 2));
    expected.push_back("P1 start " + std::to_string(k + 3));
    EXPECT_EQ(log, expected);
}

INSTANTIATE_TEST_SUITE_P(Units, ControllerTiming, ::testing::Values(0, 3), rowfall::test::ParamName());

// Three zero waits must give the same schedule as three plain yields: work on 1 to 4, done on 5.
// The only probe in the queue then starts again on frame 6.
TEST_F(ControllerTest, ZeroWaitsStillCostAFrameEach) {
    std::vector<ProbeTask*> probes;
    MainCharacter* unit = HeroWith(&probes, 1, 3);
    probes[0]->zeroWaits = true;
    StartNow(unit);
    Frames(6);
    EXPECT_EQ(log, (std::vector<std::string>{"P0 start 0", "P0 work 1", "P0 work 2", "P0 work 3", "P0 work 4",
                                             "P0 done 5", "P0 start 6"}));
}

// A rate of 0 keeps both probes from being picked. The 1000 yields keep a picked one busy far
// beyond the frames run here, so curTask can't change again before it is checked.
TEST_F(ControllerTest, NoTaskPassingItsRateWaitsAFrameAndTriesAgain) {
    std::vector<ProbeTask*> probes;
    MainCharacter* unit = HeroWith(&probes, 2, 1000);
    for (ProbeTask* p : probes) p->rate = 0;
    StartNow(unit);
    Frames(5);
    Controller* c = ControllerOf(unit);
    EXPECT_EQ(c->curState(), Controller::E_State::StartTask);
    EXPECT_EQ(c->curTask, nullptr);
    EXPECT_TRUE(log.empty());
    // Only the rate changes, with no new start or trigger, so the pick one frame later shows that
    // the controller was still trying by itself.
    probes[1]->rate = 1;
    Frames(1);
    EXPECT_EQ(c->curTask, probes[1]);
}

TEST_F(ControllerTest, TheTemplateFilesEveryTaskByItsRole) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    Controller* c = ControllerOf(unit);
    // These three objects must hang under the controller before PrepareTemplate runs, as that call
    // does the filing checked below.
    auto* chase =
        engine::GameObject::Create("Chase", c->transform())->AddComponent<Zarnet::MoveToTargetTask>();
    auto* own = engine::GameObject::Create("Own", c->transform())->AddComponent<ProbeTask>();
    auto* off = engine::GameObject::Create("Off", c->transform())->AddComponent<ProbeTask>();
    off->SetEnabled(false);
    c->PrepareTemplate();

    const std::pair<CharacterTask*, Zarnet::TaskRole> slots[] = {
        {c->hitTask, Zarnet::TaskRole::Hit},           {c->dieTask, Zarnet::TaskRole::Die},
        {c->stunTask, Zarnet::TaskRole::Stun},         {c->characterPickUpTask, Zarnet::TaskRole::PickUp},
        {c->continueTask, Zarnet::TaskRole::Continue}, {c->endGameTask, Zarnet::TaskRole::EndGame},
        {c->moveTask, Zarnet::TaskRole::Move},         {c->moveRandomTask, Zarnet::TaskRole::MoveRandom},
        {c->idleTask, Zarnet::TaskRole::Idle},
    };
    for (const auto& [task, role] : slots) {
        // Stops at an empty slot, since the next line calls through the pointer. The role number
        // in the message tells which slot it was.
        ASSERT_NE(task, nullptr) << static_cast<int>(role);
        EXPECT_EQ(task->role(), role);
    }
    // Tasks left in the round robin must all have the Round role, so a task with a slot of its own
    // can't be queued there as well.
    for (CharacterTask* t : c->taskList)
        EXPECT_EQ(t->role(), Zarnet::TaskRole::Round) << t->gameObject()->name();
    // A count of exactly 1 catches a task that was missed as well as one that was filed twice.
    EXPECT_EQ(std::count(c->taskList.begin(), c->taskList.end(), own), 1);
    EXPECT_EQ(std::count(c->taskList.begin(), c->taskList.end(), off), 0) << "a disabled task is left out";
    EXPECT_EQ(std::count(c->taskList.begin(), c->taskList.end(), chase), 0)
        << "the chase is queued by no one";
}

TEST_F(ControllerTest, AnEmptyQueueWaitsForATrigger) {
    MainCharacter* unit = HeroWith(nullptr, 0, 0);
    StartNow(unit);
    Frames(3);
    Controller* c = ControllerOf(unit);
    EXPECT_EQ(c->curState(), Controller::E_State::StartTask);
    // The amount of 1 leads to the hit task; the test of the die task passes 1000 to get the other
    // one.
    unit->GetHit(nullptr, 1, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    Frames(2);
    EXPECT_EQ(c->curTask, c->hitTask);
}

// Two probes minus the one taken leave one entry in tasks. A restart that put the running task
// back, or took the next one, would change that size or curTask.
TEST_F(ControllerTest, ASecondStartKeepsTheTaskJustTaken) {
    std::vector<ProbeTask*> probes;
    MainCharacter* unit = HeroWith(&probes, 2, 1000);
    StartNow(unit);
    Frames(2);
    unit->ChangeState(State::Start, State::None, nullptr, nullptr);
    Frames(2);
    Controller* c = ControllerOf(unit);
    EXPECT_EQ(c->curTask, probes[0]);
    EXPECT_EQ(std::count(log.begin(), log.end(), "P0 start 0"), 1);
    EXPECT_EQ(c->tasks.size(), 1u);
}

// The hit arrives after frame 2. Frame 3 only moves the controller to OutTrigger; frame 4 finishes
// the probe and takes the hit task, hence the entry "P0 done 4". The interrupted probe is then
// last in tasks, so the other probe has its turn first.
TEST_F(ControllerTest, AHitInterruptsAnAttackNextFrameAndTheAttackGoesToTheBack) {
    std::vector<ProbeTask*> probes;
    MainCharacter* unit = HeroWith(&probes, 2, 1000);
    StartNow(unit);
    Frames(2);
    Controller* c = ControllerOf(unit);
    ASSERT_EQ(c->curTask, probes[0]);
    unit->GetHit(nullptr, 1, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    Frames(1);
    EXPECT_EQ(c->curState(), Controller::E_State::OutTrigger);
    Frames(1);
    EXPECT_EQ(c->curTask, c->hitTask);
    EXPECT_EQ(log.back(), "P0 done 4");
    EXPECT_EQ(c->tasks.back(), probes[0]);
}

TEST_F(ControllerTest, StunInterruptsAHitAndAHitDuringAStunWaits) {
    MainCharacter* unit = HeroWith(nullptr, 1, 1000);
    StartNow(unit);
    Frames(2);
    Controller* c = ControllerOf(unit);
    unit->GetHit(nullptr, 1, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    Frames(2);
    ASSERT_EQ(c->curTask, c->hitTask);
    // The stun is queued directly, without a blow, and needs the same two frames as a hit to
    // replace the running task.
    c->AddTriggerTask(c->stunTask);
    Frames(2);
    ASSERT_EQ(c->curTask, c->stunTask);
    unit->GetHit(nullptr, 1, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    Frames(10);  // 1 s of the 3 s stun
    EXPECT_EQ(c->curTask, c->stunTask);
    // The size is asserted first because front() on an empty container is undefined. One entry
    // means the second hit was kept for later, neither dropped nor started.
    ASSERT_EQ(c->triggerTasks.size(), 1u);
    EXPECT_EQ(c->triggerTasks.front(), c->hitTask);
    // The stun ends 3 s after its work began; its finish and the hit's start take a frame each.
    Frames(25);
    EXPECT_EQ(c->curTask, c->hitTask);
}

// Both triggers are added before the unit starts, when no task is running. The continue task
// replaces the waiting pick-up instead of lining up behind it.
TEST_F(ControllerTest, APickUpThenAContinueBeforeTheBattleLeavesOnlyTheContinue) {
    MainCharacter* unit = HeroWith(nullptr, 1, 1000);
    Controller* c = ControllerOf(unit);
    c->AddTriggerTask(c->characterPickUpTask);
    c->AddTriggerTask(c->continueTask);
    ASSERT_EQ(c->triggerTasks.size(), 1u);
    EXPECT_EQ(c->triggerTasks.front(), c->continueTask);
    StartNow(unit);
    // The first task taken is finished at once, before its work began.
    EXPECT_EQ(c->curState(), Controller::E_State::OutTrigger);
    // The probe ends on frame 1 without a work entry, and the continue task is taken on that same
    // frame.
    Frames(1);
    EXPECT_EQ(c->curTask, c->continueTask);
    EXPECT_EQ(log, (std::vector<std::string>{"P0 start 0", "P0 done 1"}));
}

TEST_F(ControllerTest, NothingInterruptsOnceTheDieTaskIsQueued) {
    MainCharacter* unit = HeroWith(nullptr, 1, 1000);
    StartNow(unit);
    Frames(2);
    Controller* c = ControllerOf(unit);
    // An amount of 1000 puts the die task in the trigger queue at once, before a frame has run.
    unit->GetHit(nullptr, 1000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    ASSERT_EQ(c->triggerTasks.size(), 1u);
    ASSERT_EQ(c->triggerTasks.front(), c->dieTask);
    const std::vector<CharacterTask*> later{c->hitTask, c->stunTask, c->characterPickUpTask, c->continueTask};
    // None of these triggers, nor the end of the battle below, may join or replace the waiting die
    // task, so the queue stays at one entry.
    for (CharacterTask* t : later) c->AddTriggerTask(t);
    unit->OnEndGame(true);
    ASSERT_EQ(c->triggerTasks.size(), 1u);
    EXPECT_EQ(c->triggerTasks.front(), c->dieTask);
    Frames(2);
    ASSERT_EQ(c->curTask, c->dieTask);
    // The same triggers are tried again while the die task is running, with a frame after each for
    // the controller to react.
    for (CharacterTask* t : later) {
        c->AddTriggerTask(t);
        Frames(1);
        EXPECT_EQ(c->curTask, c->dieTask);
    }
}

TEST_F(ControllerTest, AWanderRunAsATriggerDoesNotGrowTheQueue) {
    MakeWorld({ItemID::A});
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 9.0f, 0.0f));
    Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    Controller* c = ControllerOf(enemy);
    // Counts how often the wander task stands in the round-robin queue. Zero is allowed as well as
    // one, since a task that has been taken is not in the queue while it runs.
    auto wanders = [&] {
        return std::count(c->tasks.begin(), c->tasks.end(), static_cast<CharacterTask*>(c->moveRandomTask));
    };
    enemy->ChangeState(State::Start, State::None, nullptr, nullptr);
    for (int i = 0; i < 6; ++i) {
        c->AddTriggerTask(c->moveRandomTask);
        // The count is checked after every one of the 120 frames, so a second entry that appears
        // only for a short time is caught too.
        for (int f = 0; f < 20; ++f) {
            Frames(1);
            ASSERT_LE(wanders(), 1) << "after trigger " << i;
        }
    }
}

// If a reused unit added its side tasks to those of its former life, the counts would reach 2 on
// the second pass. The idle task must be at 0 because it has its own slot outside the queue.
TEST_F(ControllerTest, EveryLifeFromThePoolQueuesTheSideTasksOnce) {
    MakeWorld({ItemID::A});
    MainCharacter* first = nullptr;
    for (int life = 0; life < 5; ++life) {
        MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 9.0f, 0.0f));
        if (!first) first = enemy;
        EXPECT_EQ(enemy, first) << "the pool hands out the same object again";
        Controller* c = ControllerOf(enemy);
        EXPECT_EQ(
            std::count(c->tasks.begin(), c->tasks.end(), static_cast<CharacterTask*>(c->moveRandomTask)), 1);
        EXPECT_EQ(std::count(c->tasks.begin(), c->tasks.end(), static_cast<CharacterTask*>(c->moveTask)), 1);
        EXPECT_EQ(std::count(c->tasks.begin(), c->tasks.end(), static_cast<CharacterTask*>(c->idleTask)), 0);
        // The kill ends this life and gives the object back, so that the next Spawn can return it
        // again.
        enemy->Kill();
    }
}

TEST_F(ControllerTest, TheEndOfBattleTaskLeavesItsObjectInPlace) {
    MainCharacter* unit = HeroWith(nullptr, 1, 1000);
    StartNow(unit);
    Frames(2);
    Controller* c = ControllerOf(unit);
    // The handle is tested as a bool after the run, because comparing raw pointers could not show
    // whether the task's object still exists.
    engine::Ref<Zarnet::CharacterEndGameTask> task(c->endGameTask);
    manager->SetState(GameState::Win);
    Frames(40);  // the victory animation of A lasts at most 1.8 s
    ASSERT_TRUE(task);
    EXPECT_EQ(c->endGameTask, task.get());
    // The task must have ended as the current one while its slot still points to it and the unit
    // stays in the Win state.
    EXPECT_NE(c->curTask, task.get());
    EXPECT_TRUE(unit->IsInState(State::Win));
}

}  // namespace
