// Target search and hits: who a task picks, what a hit does, and the order of a death.
#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider2D.h"
#include "tests/units/UnitsFixture.h"
#include "units/tasks/CharacterAttackTask.h"

namespace {

using Zarnet::CharacterTask;

// Sets up small battles and checks who a task targets, what a hit changes and in which order a
// death unfolds. Units are spawned through the fixture, then hit, killed or searched from
// directly, with Frames used where listeners or destruction need time to settle. Searches start at
// the attack task under a unit's controller, not at the unit. Units come from a pool and register
// when they join, so both reuse and registration order affect the results. The second group of
// tests swaps in a registry with shortened attack lists before building its world.
class CombatTest : public UnitsTest {
protected:
    // The attack task of a unit, the one that searches for targets.
    static CharacterTask* Searcher(const MainCharacter* unit) {
        return ControllerOf(unit)->GetComponentInChildren<Zarnet::CharacterAttackTask>(true);
    }
};

// prepare is a plain function pointer, so a case's lambda can capture nothing and works only
// through its two arguments.
struct TargetCase {
    const char* name;
    // Changes the two candidates before the search (the nearer one first).
    void (*prepare)(MainCharacter* nearer, MainCharacter* farther);
    float farX;    // x of the second candidate (the first stands at x 2)
    int expected;  // 0 the first, 1 the second, -1 none
};
void PrintTo(const TargetCase& c, std::ostream* os) {
    *os << c.name;
}

class Targeting : public CombatTest, public ::testing::WithParamInterface<TargetCase> {};

TEST_P(Targeting, NearestLivingTargetableOpponent) {
    MakeWorld({ItemID::A});
    MainCharacter* self = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    Spawn(ItemID::A, CharacterSide::Player, glm::vec3(1.0f, 0.0f, 0.0f));  // a friend is never a target
    // The first candidate is spawned before the second, and that order is what decides a tie.
    MainCharacter* first = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(2.0f, 0.0f, 0.0f));
    MainCharacter* second = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(GetParam().farX, 0.0f, 0.0f));
    GetParam().prepare(first, second);
    // Any value other than 0 or 1 means that the search must return null.
    MainCharacter* expected = GetParam().expected == 0 ? first : GetParam().expected == 1 ? second : nullptr;
    EXPECT_EQ(Searcher(self)->GetTarget(), expected);
}

// With the first at x 2: a second at -2 ties at distance 2 and loses, one at -1.5 wins from
// behind, and one at 60 is still found once the first is dead, so the search has no range limit
// there.
INSTANTIATE_TEST_SUITE_P(
    Units, Targeting,
    ::testing::Values(TargetCase{"Nearest", [](MainCharacter*, MainCharacter*) {}, 3.0f, 0},
                      TargetCase{"TieGoesToTheFirstRegistered", [](MainCharacter*, MainCharacter*) {}, -2.0f,
                                 0},
                      TargetCase{"NearerBehind", [](MainCharacter*, MainCharacter*) {}, -1.5f, 1},
                      TargetCase{"FarOffTheBoardWhenTheNearOneIsDead",
                                 [](MainCharacter* a, MainCharacter*) { a->data->hp.SetValue(0); }, 60.0f, 1},
                      TargetCase{"HeldUnitSkipped",
                                 [](MainCharacter* a, MainCharacter*) { a->canTarget = false; }, 3.0f, 1},
                      TargetCase{"DeadUnitSkipped",
                                 [](MainCharacter* a, MainCharacter*) { a->data->hp.SetValue(0); }, 3.0f, 1},
                      TargetCase{"NoneLeft",
                                 [](MainCharacter* a, MainCharacter* b) {
                                     // One candidate is held and the other dead, so both filters
                                     // have to work for the result to be null.
                                     a->canTarget = false;
                                     b->data->hp.SetValue(0);
                                 },
                                 3.0f, -1}),
    [](const auto& info) { return std::string(info.param.name); });

// The search against a walk over every live unit in registration order, while units move on their
// own and with a parent, change sides, are held, die, leave and come back; positions on a coarse
// grid, so ties in distance are common.
TEST_F(CombatTest, SearchMatchesAFullWalkWhileUnitsMove) {
    MakeWorld({ItemID::A});
    // A fixed seed repeats the same moves on each run, so a failing step number can be reproduced.
    engine::Random::InitState(7);
    // The upper bound is exclusive: -8 to 8 halved gives 17 values from -4 to 4 per axis, few
    // enough for equal distances to occur often.
    auto grid = [] { return static_cast<float>(engine::Random::Range(-8, 9)) * 0.5f; };
    engine::Transform* holder = engine::GameObject::Create("Holder")->transform();
    std::vector<MainCharacter*> units;
    for (int i = 0; i < 24; ++i) {
        // Every third unit is a player's, 8 against 16 enemies, and every fourth hangs under the
        // holder.
        units.push_back(Spawn(ItemID::A, i % 3 ? CharacterSide::Enemy : CharacterSide::Player,
                              glm::vec3(grid(), grid(), 0.0f)));
        if (i % 4 == 0) units.back()->transform()->SetParent(holder, true);
    }
    auto walk = [](const glm::vec3& from, CharacterSide own) {
        MainCharacter* best = nullptr;
        float bestDistance = 0;
        MainCharacter::Live().ForEach([&](MainCharacter* c) {
            if (c->characterSide == own || !c->canTarget || c->IsDestroyRequested() || c->hp() <= 0) return;
            const float d = glm::distance(c->transform()->position(), from);
            // Strictly less keeps the earlier registered unit when distances are equal, which is
            // the tie rule the search must share.
            if (!best || d < bestDistance) {
                best = c;
                bestDistance = d;
            }
        });
        return best;
    };
    int found = 0;
    for (int step = 0; step < 400; ++step) {
        MainCharacter* u =
            units[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(units.size())))];
        // Draws 0 to 7; 6 and 7 both fall to the default, so a plain move is twice as likely as
        // any other change.
        switch (engine::Random::Range(0, 8)) {
            case 0:
                u->transform()->SetParent(u->transform()->parent() ? nullptr : holder, true);
                break;
            case 1:
                // Moves all the holder's children at once without a call on any of them, which
                // would expose a search relying on positions noted when a unit itself moved.
                holder->SetPosition(glm::vec3(grid(), grid(), 0.0f));
                break;
            case 2:
                u->canTarget = !u->canTarget;
                break;
            case 3:
                u->characterSide =
                    u->characterSide == CharacterSide::Enemy ? CharacterSide::Player : CharacterSide::Enemy;
                break;
            case 4:
                // Toggles between dead and 100 hit points, so units also come back to life without
                // being registered again.
                u->data->hp.SetValue(u->hp() > 0 ? 0 : 100);
                break;
            case 5: {
                // Leaves; a new unit joins at the end of the registry, perhaps the same one from its pool.
                const size_t i =
                    static_cast<size_t>(std::find(units.begin(), units.end(), u) - units.begin());
                // Read before Kill, because the spawn below may take this very instance from the
                // pool and set it up anew.
                const CharacterSide side = u->characterSide;
                u->Kill();
                // The newcomer takes the old place in this vector but the last one in the
                // registry, which is why the walk goes over Live() and not over units.
                units[i] = Spawn(ItemID::A, side, glm::vec3(grid(), grid(), 0.0f));
                break;
            }
            default:
                u->transform()->SetPosition(glm::vec3(grid(), grid(), 0.0f));
                break;
        }
        // All 24 units search after each step, held and dead ones included, since being no target
        // does not stop a unit from searching.
        for (MainCharacter* s : units) {
            CharacterTask* task = Searcher(s);
            // Measured from the task's own transform, as the search does; measuring from the unit
            // could change the nearest one if the two were apart.
            MainCharacter* expected = walk(task->transform()->position(), s->characterSide);
            ASSERT_EQ(task->GetTarget(), expected) << "step " << step;
            // Kept as the task would: the next search starts from it, held, dead or gone by then.
            task->target = expected;
            found += expected ? 1 : 0;
        }
    }
    // Guards against an empty success in which both sides returned null throughout.
    EXPECT_GT(found, 0);
}

TEST_F(CombatTest, CanHitFalseIgnoresUnitHitsButNotSkillHits) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    const int full = unit->hp();
    // The flag blocks only GetHit; GetHitBySkill goes through and takes its full 10.
    unit->canHit = false;
    unit->GetHit(nullptr, 10, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(unit->hp(), full);
    unit->GetHitBySkill(10, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(unit->hp(), full - 10);
    // At 0 hit points nothing reaches it any more, skills included.
    unit->GetHitBySkill(full, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    // The hit before took the unit from full - 10 to -10, so hit points are not clamped at zero.
    // This one finds them at or below zero and changes nothing.
    unit->GetHitBySkill(5, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(unit->hp(), -10);
}

TEST_F(CombatTest, ALethalHitAnnouncesTheDeathBeforeAnyModuleDies) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f));
    // Kept aside so that the listener can compare the announced cell and look at its content
    // during the death.
    Slot* cell = unit->slot.get();
    std::vector<std::string> seen;
    // The listener runs inside GetHit and so records the death halfway: the root is already in Die
    // and the cell is free for others, while the modules have yet to follow.
    auto token = GameEvent::OnCharacterDie.AddListener([&](CharacterSide side, ItemID id, Slot* at) {
        seen.push_back(std::string(side == CharacterSide::Enemy ? "enemy " : "player ") +
                       (id == ItemID::A ? "A" : "?") + (at == cell ? " on its cell" : ""));
        seen.push_back(std::string("root ") + (unit->IsInState(State::Die) ? "dead" : "alive"));
        for (auto* m : unit->subMachines)
            seen.push_back(m->IsInState(State::Die) ? "module dead" : "module alive");
        seen.push_back(cell->content() ? "cell taken" : "cell free");
    });
    unit->GetHit(nullptr, 10000, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
    // Detached once the death is recorded, because the lambda refers to locals of this test and
    // must not be called after they are gone.
    token.Reset();
    // Modules: animation, controller, hit-point bar, side mark.
    EXPECT_EQ(seen, (std::vector<std::string>{"enemy A on its cell", "root dead", "module alive",
                                              "module alive", "module alive", "module alive", "cell free"}));
    // By the time GetHit returns the modules have died too, so only listeners of the event see the
    // state in between.
    for (auto* m : unit->subMachines) EXPECT_TRUE(m->IsInState(State::Die));
    EXPECT_FALSE(unit->collider2D->enabled());
    EXPECT_EQ(unit->slot.get(), cell) << "the unit keeps its cell";
    EXPECT_EQ(unit->attackDirection, AnimDirection::Xuong);
}

struct DirectionCase {
    const char* name;
    float attackerX;  // NaN: no attacker
    Direction facing;
    Direction expected;
};
void PrintTo(const DirectionCase& c, std::ostream* os) {
    *os << c.name;
}

class HitDirection : public CombatTest, public ::testing::WithParamInterface<DirectionCase> {};

TEST_P(HitDirection, FromTheAttackersSide) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    unit->anim->SetDirection(GetParam().facing);
    MainCharacter* attacker = nullptr;
    // NaN is the one value that differs from itself, so this is false exactly when the case has no
    // attacker. Compiler options that assume there are no NaNs would break it.
    if (GetParam().attackerX == GetParam().attackerX)
        attacker = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(GetParam().attackerX, 1.0f, 0.0f));
    unit->GetHit(attacker, 1, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(unit->hitDirection, GetParam().expected);
}

constexpr float kNone = __builtin_nanf("");
// The hit comes from the right only if the attacker's x is strictly greater; straight above (1 up,
// x 0) counts as left. Without an attacker it comes from behind: facing right gives left, and
// facing left gives right.
INSTANTIATE_TEST_SUITE_P(
    Units, HitDirection,
    ::testing::Values(DirectionCase{"AttackerRight", 1.0f, Direction::Left, Direction::Right},
                      DirectionCase{"AttackerLeft", -1.0f, Direction::Right, Direction::Left},
                      DirectionCase{"AttackerAbove", 0.0f, Direction::Right, Direction::Left},
                      DirectionCase{"NoneFacingRight", kNone, Direction::Right, Direction::Left},
                      DirectionCase{"NoneFacingLeft", kNone, Direction::Left, Direction::Right}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CombatTest, AUnitFromThePoolAgainHasItsBodyBack) {
    MakeWorld({ItemID::A});
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f));
    unit->GetHit(nullptr, 10000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    ASSERT_FALSE(unit->collider2D->enabled());
    unit->Kill();
    MainCharacter* again = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f));
    // Without the same instance coming back, the checks below would look at a new unit whose
    // collider had never been switched off.
    ASSERT_EQ(again, unit);
    EXPECT_TRUE(again->collider2D->enabled());
    EXPECT_TRUE(again->collider2D->isTrigger());
    // Compared with a fresh instance from the template, so the damage of the former life must be
    // gone as well.
    EXPECT_EQ(again->hp(), again->dataSave->CreateInstance(CharacterSide::Enemy, 0)->hp.Value());
}

TEST_F(CombatTest, AUnitDestroyedByAMergeStopsListeningToTheHub) {
    MakeWorld({ItemID::A});
    // Taken after MakeWorld, so listeners belonging to the world itself are already in the
    // baseline.
    const size_t before = GameEvent::OnStartGame.listenerCount() + GameEvent::OnEndGame.listenerCount() +
                          GameEvent::OnUpStarHero.listenerCount();
    MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    Frames(1);
    EXPECT_EQ(GameEvent::OnStartGame.listenerCount() + GameEvent::OnEndGame.listenerCount() +
                  GameEvent::OnUpStarHero.listenerCount(),
              before + 3);
    // Unlike Kill, which returns the unit to its pool, this destroys it. The frame that follows
    // lets the destruction finish before the listeners are counted again.
    unit->DestroyObj();
    Frames(1);
    EXPECT_EQ(GameEvent::OnStartGame.listenerCount() + GameEvent::OnEndGame.listenerCount() +
                  GameEvent::OnUpStarHero.listenerCount(),
              before);
}

TEST_F(CombatTest, EndOfBattleTurnsOnlyTheRightSideAndLeavesTheDead) {
    MakeWorld({ItemID::A});
    MainCharacter* hero = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 6.0f, 0.0f));
    MainCharacter* dead = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(3.0f, 0.0f, 0.0f));
    dead->GetHit(nullptr, 10000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    // Lets the new units start listening before the event is raised.
    Frames(1);
    GameEvent::OnEndGame.Invoke(true);
    EXPECT_TRUE(hero->IsInState(State::Win));
    EXPECT_TRUE(enemy->IsInState(State::None));
    EXPECT_TRUE(dead->IsInState(State::Die));
    // A second result on the same units shows that each side reacts to its own outcome: false
    // turns the enemy to Lose, while the hero keeps Win.
    GameEvent::OnEndGame.Invoke(false);
    EXPECT_TRUE(enemy->IsInState(State::Lose));
    EXPECT_TRUE(hero->IsInState(State::Win));
}

}  // namespace

namespace {

// Unit data with fewer attack entries than a draw or a fixed index expects.
class ShortAttackLists : public CombatTest {
protected:
    static void Install(size_t rangedAttacks, size_t meleeAttacks) {
        // Takes the data by value, so the shipped entry keeps its full attack list and only the
        // copy is cut.
        auto trim = [](CharacterData d, size_t n) {
            d.GetAnimInfo(AnimID::Attack)->animDatas.resize(n);
            return d;
        };
        const CharacterDataManager& shipped = CharacterDataManager::Instance();
        CharacterDataManager registry;
        registry.meelesMergerOrder = {trim(*shipped.Get(ItemID::A), meleeAttacks)};
        registry.rangesMergerOrder = {trim(*shipped.Get(ItemID::H), rangedAttacks)};
        // Comes last: shipped refers to the current instance, which this call replaces, so the
        // reference must not be used afterwards.
        CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
    }
};

TEST_F(ShortAttackLists, ARangedEnemyWithTwoAttacksIsReportedNotOverrun) {
    // The ranged count comes first: two attacks for H, one for A.
    Install(2, 1);
    MakeWorld({ItemID::A, ItemID::H});
    // Has to exist before the spawn, because the message is logged while the ranged enemy is being
    // set up.
    engine::LogCapture log;
    MainCharacter* ranged = Spawn(ItemID::H, CharacterSide::Enemy, glm::vec3(0.0f, 1.0f, 0.0f));
    EXPECT_TRUE(log.Contains("a ranged enemy needs three attack animations"));
    MainCharacter* melee = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    const AnimInfo* rangedAttacks = ranged->data->GetAnimInfo(AnimID::Attack);
    const AnimInfo* meleeAttacks = melee->data->GetAnimInfo(AnimID::Attack);
    // Both fight on: the ranged enemy with its last entry, the one-entry hero with its only one.
    melee->ChangeState(State::Start, State::None, nullptr, nullptr);
    ranged->ChangeState(State::Start, State::None, nullptr, nullptr);
    Frames(80);
    EXPECT_LT(melee->hp(), melee->dataSave->CreateInstance(CharacterSide::Player, 0)->hp.Value());
    EXPECT_LT(ranged->hp(), ranged->dataSave->CreateInstance(CharacterSide::Enemy, 0)->hp.Value());
    // The lists keep their short lengths after the fight, so no missing entry was added to make an
    // index fit.
    EXPECT_EQ(rangedAttacks->animDatas.size(), 2u);
    EXPECT_EQ(meleeAttacks->animDatas.size(), 1u);
}

TEST_F(ShortAttackLists, WithoutAttackEntriesTheAttackEndsAtOnce) {
    Install(3, 0);
    MakeWorld({ItemID::A, ItemID::H});
    MainCharacter* melee = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    // An opponent half a unit away, so the missing attack entries are the condition under test and
    // not an empty field.
    Spawn(ItemID::H, CharacterSide::Enemy, glm::vec3(0.5f, 0.0f, 0.0f));
    // The routine is stepped by hand, without the controller. A first MoveNext that returns false
    // means it finished without waiting for even one frame.
    engine::Routine attack = Searcher(melee)->Doing();
    EXPECT_FALSE(attack.MoveNext());
}

}  // namespace
