// Where the launched skills go and how their numbers run, over plain positions.
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "units/skills/GUN_Bullet.h"
#include "units/skills/SkillTargets.h"
#include "units/skills/Skill_BALL.h"

namespace {

// Height of a board row, as the map lays them out.
SkillCandidate At(int row) {
    // Row 0 lies at -0.5 and each row adds 1.4, so row 4 is at 5.1, row 5 at 6.5 and row 6 at 7.9.
    return {-0.5f + 1.4f * static_cast<float>(row), row};
}

}  // namespace

TEST(SkillTargetsTest, CabTakesTheSecondEnemyOfTheLowestSharedRow) {
    struct Case {
        const char* name;
        std::vector<SkillCandidate> enemies;
        int target;
    };
    // The target is an index into the list, or -1 for none. In the first case row 4 is the lowest
    // row with two enemies, at indices 1 and 3, and the second of them is 3. In the next, row 3
    // holds one enemy only, so row 6 decides and gives 2. An enemy at height 0 or below does not
    // count.
    const Case cases[] = {
        {"A(5) B(4) C(5) D(4): D", {At(5), At(4), At(5), At(4)}, 3},
        {"a shared row under a lone lower one", {At(3), At(6), At(6)}, 2},
        {"the shared row above the range is out", {At(5), {10.5f, 8}, {10.5f, 8}, At(5)}, 3},
        {"nobody", {}, -1},
        {"nobody above the ground", {{-0.5f, 0}, {0.0f, 0}}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillTargets::PickCAB(c.enemies), c.target);
    }
}

TEST(SkillTargetsTest, CabWithoutASharedRowTakesAnyoneInRange) {
    engine::Random::InitState(5);
    const std::vector<SkillCandidate> enemies{At(2), {12.0f, 9}, At(4), At(6)};
    std::set<int> seen;
    // With no shared row the pick is random, so the results of many draws are gathered in a set.
    // The fixed seed makes the outcome the same on each run.
    for (int i = 0; i < 64; ++i) seen.insert(SkillTargets::PickCAB(enemies));
    EXPECT_EQ(seen, (std::set<int>{0, 2, 3})) << "the one at 12 is out of the vehicle's range";
}

TEST(SkillTargetsTest, GunTakesTheFirstEnemyOfTheLowestRow) {
    struct Case {
        const char* name;
        std::vector<SkillCandidate> enemies;
        int target;
    };
    // Unlike the vehicle, the gun has no upper limit here: heights 20 and 15 are both candidates,
    // and row 11 wins as the lower one.
    const Case cases[] = {
        {"rows 6, 4, 4: the first of row 4", {At(6), At(4), At(4)}, 1},
        {"rows 4, 6: row 4", {At(4), At(6)}, 0},
        {"anywhere on the board", {{20.0f, 14}, {15.0f, 11}}, 1},
        {"nobody: not launched", {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SkillTargets::PickGUN(c.enemies), c.target);
    }
    engine::Random::InitState(9);
    std::set<int> seen;
    // When all enemies stand in one row the choice is random instead of the first in the list, so
    // each index must turn up.
    for (int i = 0; i < 64; ++i) seen.insert(SkillTargets::PickGUN({At(5), At(5), At(5)}));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "one row: any of it";
}

TEST(SkillTargetsTest, IceBandExcludesItsBounds) {
    // Both bounds are outside the band. Row 4 lies at 5.1, right on the lower one, and row 7 at
    // 9.3 is above it, so of the board rows only 5 and 6 are inside.
    const std::pair<float, bool> cases[] = {{5.1f, false}, {5.11f, true}, {6.5f, true},
                                            {8.49f, true}, {8.5f, false}, {9.3f, false}};
    for (const auto& [y, in] : cases) EXPECT_EQ(SkillTargets::InIceBand(y), in) << y;
}

TEST(SkillTargetsTest, BallStartsOnTheSideOfItsDrawAndCrossesTheBoard) {
    struct Case {
        int draw;
        glm::vec3 start, target;
    };
    // Draws up to 50 start at x = 0 and aim right, and from 51 on they start at x = 6 and aim
    // left. The height passed in, 4.2, becomes the height of the target.
    const Case cases[] = {{0, {0, -10, 0}, {7.8f, 4.2f, 0}},
                          {50, {0, -10, 0}, {7.8f, 4.2f, 0}},
                          {51, {6, -10, 0}, {-1, 4.2f, 0}},
                          {99, {6, -10, 0}, {-1, 4.2f, 0}}};
    for (const Case& c : cases) {
        const SkillTargets::BallLaunch l = SkillTargets::Ball(c.draw, 4.2f);
        EXPECT_EQ(l.start, c.start) << c.draw;
        EXPECT_EQ(l.target, c.target) << c.draw;
    }
}

TEST(SkillTargetsTest, BallDamageHalvesToItsFloorAndNeverGrows) {
    // Halving is whole-number division with a floor of 10: 25 gives 12, while 15 would give 7 and
    // is raised to 10. Damage already below the floor stays as it is, so 8 remains 8 and 0 remains
    // 0.
    const std::pair<int, int> cases[] = {{100, 50}, {50, 25}, {25, 12}, {12, 10}, {10, 10},
                                         {15, 10},  {21, 10}, {22, 11}, {8, 8},   {0, 0}};
    for (const auto& [dmg, next] : cases) EXPECT_EQ(Skill_BALL::NextDamage(dmg), next) << dmg;
}

TEST(SkillTargetsTest, GunShotFansOutAroundItsLine) {
    struct Case {
        int n;
        std::vector<float> angles;
    };
    // The order of the angles is compared too. A count of 1 gives the same pair as 2, so the list
    // can be longer than the count.
    const Case cases[] = {{5, {45, 90, 0, -45, -90}}, {2, {90, 0}}, {4, {45, 90, 0, -45}}, {1, {90, 0}}};
    for (const Case& c : cases) EXPECT_EQ(GUN_Bullet::SpreadAngles(c.n), c.angles) << c.n;
    // The division drops the remainder, so 52 over 5 is 10, and there is no minimum: 4 over 5 is
    // 0.
    EXPECT_EQ(GUN_Bullet::SpreadDamage(52, 5), 10);
    EXPECT_EQ(GUN_Bullet::SpreadDamage(4, 5), 0);
}
