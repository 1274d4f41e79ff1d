// The fight's line-up can be chosen, so both outcomes can be watched, and its printed line tells
// each survivor's side, hit points and place now, and the fight's length in game seconds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"

namespace {

// Checks how a chosen line-up is laid out on the board, then plays two fights to the end and
// compares their printed summaries with the results. FightSetup describes the two sides and the
// seed, FightScene runs them, and FightResult carries the outcome, the survivors and the length.
class FightLineUpTest : public EngineTest {};

// The engine's state is global, so it is reset on both sides of the fight to keep one run from
// affecting the next.
FightResult Fight(const FightSetup& setup) {
    engine::Engine::Reset();
    FightScene scene(setup);
    FightResult r = scene.Run();
    engine::Engine::Reset();
    return r;
}

TEST_F(FightLineUpTest, TheChosenKindsTakeTheCellsInOrder) {
    const FightSetup s =
        FightSetup::LineUpOf({ItemID::A, ItemID::B, ItemID::H, ItemID::P, ItemID::W, ItemID::C},
                             {ItemID::A, ItemID::A, ItemID::B}, 4);
    ASSERT_EQ(s.heroes.size(), 6u);
    EXPECT_EQ(s.heroes[2].id, ItemID::H);
    // Index 5 is the sixth hero: 5 % 5 gives column 0 and 5 / 5 gives row 1.
    EXPECT_EQ(s.heroes[5].cell, int2(0, 1)) << "five to a row";
    ASSERT_EQ(s.enemies.size(), 3u);
    EXPECT_EQ(s.enemies[2].id, ItemID::B);
    EXPECT_EQ(s.enemies[0].cell, int2(0, 7));
    EXPECT_EQ(s.seed, 4u);
    // Of twenty kinds the last five are dropped, leaving three full rows of five.
    EXPECT_EQ(FightSetup::LineUpOf(std::vector<ItemID>(20, ItemID::A), {}, 4).heroes.size(), 15u)
        << "at most the player's fifteen cells";
}

TEST_F(FightLineUpTest, EitherSideCanWinAndTheLineSaysWhoIsLeft) {
    const FightResult lost = Fight(FightSetup::LineUp(5, 8, 3));
    ASSERT_EQ(lost.outcome, GameState::Lose) << lost.Summary();
    const FightResult won =
        Fight(FightSetup::LineUpOf({ItemID::P, ItemID::W, ItemID::P}, {ItemID::A, ItemID::A}, 3));
    ASSERT_EQ(won.outcome, GameState::Win) << won.Summary();

    for (const FightResult* r : {&lost, &won}) {
        const std::string line = r->Summary();
        SCOPED_TRACE(line);
        // front() on an empty list is undefined, so the test stops here if nobody survived.
        ASSERT_FALSE(r->survivors.empty());
        const FightSurvivor& first = r->survivors.front();
        const std::string side = first.side == CharacterSide::Player ? "Player " : "Enemy ";
        EXPECT_NE(line.find(side), std::string::npos);
        EXPECT_NE(line.find(" hp " + std::to_string(first.hp) + " at ("), std::string::npos);
        // Game time comes from the frame count at 60 a second, so 600 frames are 10 seconds
        // however fast the fight really ran.
        EXPECT_DOUBLE_EQ(r->seconds, static_cast<double>(r->frames) / 60.0);
        EXPECT_NE(line.find("frames " + std::to_string(r->frames) + " ("), std::string::npos);
        EXPECT_NE(line.find(" s)"), std::string::npos);
    }
}

}  // namespace
