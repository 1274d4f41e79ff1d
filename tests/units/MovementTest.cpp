// Approach and wander: when an enemy walks, where it stops, and what bounds it.
#include <ostream>

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "tests/support/ParamName.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/CharacterMoveTask.h"
#include "units/tasks/IdleTask.h"
#include "units/tasks/MoveRandomTask.h"

namespace {

using Zarnet::CharacterTask;

// Movement is judged from outside: units are spawned through the fixture, an enemy's queue can be
// narrowed to one movement task, frames are run, and then its position, current task or
// destination is read. Two tests go closer and step a task's routine by hand to see whether it
// ends at once.
class MovementTest : public UnitsTest {
protected:
    // An enemy whose round-robin queue holds only one of its movement tasks, started.
    static void OnlyTask(MainCharacter* enemy, CharacterTask* task) {
        Controller* c = ControllerOf(enemy);
        // The queue is cut down before Setup and the change to Start, so the unit starts with this
        // one task in place.
        c->taskList = {task};
        // Both named pointers are cleared, even the one to the task kept in the list. Approach and
        // Wander return null after this call, so a caller must fetch its task first.
        c->moveTask = nullptr;
        c->moveRandomTask = nullptr;
        enemy->Setup(enemy->id, AnimID::Idle);
        enemy->ChangeState(State::Start, State::None, nullptr, nullptr);
    }
    static Zarnet::CharacterMoveTask* Approach(MainCharacter* u) { return ControllerOf(u)->moveTask; }
    static Zarnet::MoveRandomTask* Wander(MainCharacter* u) { return ControllerOf(u)->moveRandomTask; }
    static glm::vec3 At(const MainCharacter* u) { return u->transform()->position(); }
};

TEST_F(MovementTest, AnApproachingEnemyStopsWithinReachOnItsOwnSide) {
    MakeWorld({ItemID::A});
    MainCharacter* hero = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(1.0f, 0.0f, 0.0f));
    // The enemy starts 3 to the right and 3 up, about 4.24 away, so the distance check at the end
    // can pass only if it has walked.
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(4.0f, 3.0f, 0.0f));
    CharacterTask* approach = Approach(enemy);
    OnlyTask(enemy, approach);
    Controller* c = ControllerOf(enemy);
    int frames = 0;
    // The walk is over once the controller's current task is another one. The cap makes an
    // approach that never ends fail the assertion below instead of hanging the run.
    while (c->curTask == approach && frames < 100) {
        Frames(1);
        ++frames;
    }
    ASSERT_LT(frames, 100);
    EXPECT_GT(At(enemy).x, At(hero).x);
    // Attack range 1: the attack that follows finds the hero within reach.
    EXPECT_LE(glm::distance(At(enemy), At(hero)), 1.0f + 1e-4f);
}

TEST_F(MovementTest, ADestinationBeyondTheBattlefieldIsClamped) {
    MakeWorld({ItemID::A});
    Spawn(ItemID::A, CharacterSide::Player, glm::vec3(-3.0f, 0.0f, 0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(1.0f, 3.0f, 0.0f));
    // The limit must be set before OnlyTask starts the approach. Even stopping a full reach of 1
    // short of the hero at -3 gives x = -2, still past -0.6, so the destination has to come out as
    // the limit itself.
    manager->minX = -0.6f;
    auto* approach = Approach(enemy);
    OnlyTask(enemy, approach);
    Frames(3);
    EXPECT_FLOAT_EQ(approach->destination.x, -0.6f);
}

// The gap is purely vertical, since both units stand at x = 2. The cases bracket two thresholds:
// the approach walks at 5 but not at 6, the wander walks at 5 but not at 4, so at 5 both do.
struct GapCase {
    float gap;
    bool approachMoves;
    bool wanderMoves;
};
void PrintTo(const GapCase& c, std::ostream* os) {
    *os << "gap " << c.gap;
}

class GapRules : public MovementTest, public ::testing::WithParamInterface<GapCase> {};

TEST_P(GapRules, WhichMovementTaskWalksAtWhatGap) {
    for (bool wander : {false, true}) {
        // Both passes run in one test body, so SetUp is not called between them; the reset keeps
        // the first pass's units out of the second.
        engine::Engine::Reset();
        MakeWorld({ItemID::A});
        Spawn(ItemID::A, CharacterSide::Player, glm::vec3(2.0f, 0.0f, 0.0f));
        MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(2.0f, GetParam().gap, 0.0f));
        // The cast gives the two branches of the conditional a common pointer type.
        OnlyTask(enemy, wander ? static_cast<CharacterTask*>(Wander(enemy)) : Approach(enemy));
        const glm::vec3 before = At(enemy);
        Frames(5);
        const bool moved = glm::distance(At(enemy), before) > 1e-4f;
        EXPECT_EQ(moved, wander ? GetParam().wanderMoves : GetParam().approachMoves)
            << (wander ? "wander" : "approach") << " at gap " << GetParam().gap;
    }
}

INSTANTIATE_TEST_SUITE_P(Units, GapRules,
                         ::testing::Values(GapCase{6.0f, false, true}, GapCase{5.0f, true, true},
                                           GapCase{4.0f, true, false}),
                         rowfall::test::ParamName());

TEST_F(MovementTest, WithoutAnOpponentBothEndAtOnce) {
    MakeWorld({ItemID::A});
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(2.0f, 8.0f, 0.0f));
    for (CharacterTask* task :
         {static_cast<CharacterTask*>(Wander(enemy)), static_cast<CharacterTask*>(Approach(enemy))}) {
        // The routine is stepped directly, without the controller. A first MoveNext that returns
        // false means it finished without ever waiting.
        engine::Routine work = task->Doing();
        EXPECT_FALSE(work.MoveNext());
    }
}

TEST_F(MovementTest, AHeroIdlesUnlessAnOpponentIsInReach) {
    MakeWorld({ItemID::H, ItemID::A});
    MainCharacter* hero = Spawn(ItemID::H, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 20.0f, 0.0f));
    Zarnet::IdleTask* idle = ControllerOf(hero)->idleTask;
    engine::Routine far = idle->Doing();
    EXPECT_TRUE(far.MoveNext()) << "no opponent within the shots' reach of 9: it idles";
    enemy->transform()->SetPosition(glm::vec3(0.0f, 5.0f, 0.0f));
    // A fresh routine is needed: it runs from its beginning with the enemy now 5 away, where the
    // earlier one was already waiting since the enemy stood at 20.
    engine::Routine near = idle->Doing();
    EXPECT_FALSE(near.MoveNext()) << "an opponent within reach: it gives way at once";
}

}  // namespace
