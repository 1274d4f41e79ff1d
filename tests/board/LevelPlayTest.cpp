// Seeded levels played headless from the level start to the reward: a normal level with placement,
// a merge, Play and a second wave, and a bonus level through its merge line.
#include <string>
#include <vector>

#include "board/DragMerge.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;

constexpr double kDt = 1.0 / 60.0;
// 180 seconds of game time, or 10800 frames, so a fight that never finishes fails the test and
// does not hang it.
constexpr int kMaxFrames = 60 * 180;

// What one run produced. The defaulted comparison covers every field, so two runs are equal only
// if even their frame counts match.
struct Played {
    GameState outcome = GameState::Prepare;
    int frames = 0;
    // Stays 0 in a level without a normal map, such as a bonus level.
    int waves = 0;
    std::vector<std::pair<bool, int>> wheels;
    int level = 0;
    // One unit outside for three frames adds three.
    int offBoard = 0;  // unit frames outside the battlefield
    bool operator==(const Played&) const = default;
};

class LevelPlayTest : public BoardTest {
protected:
    // Steps until the level has ended and its wheel opened.
    Played RunToTheWheel() {
        Played p;
        // Runs until a wheel is requested. When the frame limit ends the loop, the wheel list is
        // still empty and the state is not a finished one, which callers check.
        while (popups.wheels.empty() && p.frames < kMaxFrames) {
            engine::Engine::Step(kDt);
            ++p.frames;
            // The battlefield's bounds keep every unit on the board.
            MainCharacter::Live().ForEach([&](MainCharacter* c) {
                const float x = c->transform()->position().x;
                // The small margin keeps float rounding at the edge from counting as leaving the
                // board.
                if (x < manager->minX - 0.01f || x > manager->maxX + 0.01f) ++p.offBoard;
            });
        }
        p.outcome = manager->state();
        // Wave counts from zero, so a level that reached its second wave reports 2.
        if (LevelPrefab* m = map()) p.waves = m->Wave + 1;
        p.wheels = popups.wheels;
        p.level = User::Instance().Get(PlayingLevel);
        return p;
    }

    Played PlayNormalLevel() {
        // Rows 8 and 18 lie in the first and second wave bands, which is why two waves are
        // expected below.
        UseLevels({Level(0, {{A, int2(1, 8)}, {A, int2(3, 8)}, {H, int2(2, 18)}})});
        SetFormation({});
        MakeLevel();
        EXPECT_EQ(manager->state(), GameState::Prepare);
        EXPECT_EQ(manager->waveCout, 2);
        // Placement as a purchase makes it: on the board and into the saved formation.
        for (auto [id, cell] : std::vector<std::pair<ItemID, int2>>{
                 {A, int2(1, 2)}, {A, int2(3, 2)}, {H, int2(2, 0)}, {H, int2(4, 0)}}) {
            // Both calls are needed: the first puts the unit on the board, the second records it
            // in the user's formation.
            map()->SpawnContent(id, cell, 1.0f);
            User::Instance().AddContentDoiHinh(id, cell);
        }
        DragTo(int2(1, 2), CellPoint(int2(3, 2)));
        EXPECT_EQ(UnitAt(int2(3, 2))->id, B) << "the merge";
        EXPECT_EQ(UnitAt(int2(1, 2)), nullptr);
        // One frame between the merge and the start, so the board settles before the battle.
        Frames(1, kDt);
        screen.OnStart();
        EXPECT_EQ(manager->state(), GameState::Playing);
        return RunToTheWheel();
    }
};

TEST_F(LevelPlayTest, ANormalLevelPlaysFromPrepareToItsReward) {
    const Played p = PlayNormalLevel();
    ASSERT_TRUE(p.outcome == GameState::Win || p.outcome == GameState::Lose) << "frames " << p.frames;
    ASSERT_EQ(p.wheels.size(), 1u);
    if (p.outcome == GameState::Win) {
        EXPECT_EQ(p.waves, 2) << "the second wave came in";
        // A normal win pays (level + 1) * 500 + 800, so level 0 gives 1300, and the player moves
        // on to level 1.
        EXPECT_EQ(p.wheels.front(), std::make_pair(true, 1 * 500 + 800));
        EXPECT_EQ(p.level, 1);
    } else {
        // A loss at level 0 pays the base of 1000 and leaves the level where it was.
        EXPECT_EQ(p.wheels.front(), std::make_pair(false, 1000));
        EXPECT_EQ(p.level, 0);
    }
    // Both outcomes are checked against their own reward first, so a change in unit strength fails
    // here and not as a wrong reward.
    EXPECT_EQ(p.outcome, GameState::Win) << "a merged B and two H beat three weak enemies";
    EXPECT_EQ(p.offBoard, 0);
}

TEST_F(LevelPlayTest, TheSameSeedPlaysTheSameLevel) {
    const Played first = PlayNormalLevel();
    // Rebuilding the fixture by hand seeds the random generator again and clears the profile and
    // fakes. The test framework's own TearDown then cleans up after the second run.
    TearDown();
    SetUp();
    const Played second = PlayNormalLevel();
    EXPECT_EQ(first, second);
}

TEST_F(LevelPlayTest, ABonusLevelPlaysThroughItsMergeLine) {
    LevelBonusData bonus;
    bonus.level = 0;
    bonus.levelBonusDoiHinh.quanIDs = {A, A, A, H, H, A, A};
    bonus.levelBonusDoiHinh.quanSlots = {int2(0, 2), int2(2, 2), int2(4, 2), int2(1, 0),
                                         int2(3, 0), int2(1, 8), int2(3, 8)};
    UseLevels({Level(0, {{A, int2(2, 8)}})}, {bonus});
    MakeLevel(true);
    ASSERT_TRUE(manager->isLevelBonus);
    manager->drag.Press(CellAt(int2(0, 2)));
    // The pointer also crosses the empty cells at columns 1 and 3. Only the three As count: they
    // give C, whereas five counted cells would give a later hero.
    for (int x : {0, 1, 2, 3, 4}) manager->drag.Hold(CellPoint(int2(x, 2)));
    manager->drag.Release();
    MainCharacter* merged = UnitAt(int2(4, 2));
    ASSERT_NE(merged, nullptr);
    EXPECT_EQ(merged->id, C);
    const Played p = RunToTheWheel();
    ASSERT_TRUE(p.outcome == GameState::Win || p.outcome == GameState::Lose);
    ASSERT_EQ(p.wheels.size(), 1u);
    const int reward = p.wheels.front().second;
    if (p.outcome == GameState::Win) {
        // At level 0 a bonus win pays 1600 plus 200 for each step of a draw from 0 to 4, so 1600
        // to 2400.
        EXPECT_TRUE(reward >= 1600 && reward <= 1600 + 4 * 200 && reward % 200 == 0) << reward;
    } else {
        // A bonus loss starts at 1000 and adds 100 for each step of the draw, so at most 1400.
        EXPECT_TRUE(reward >= 1000 && reward <= 1400 && reward % 100 == 0) << reward;
    }
    EXPECT_EQ(p.level, 0) << "a bonus level advances nothing";
    // The test never presses Play, so this one start came from the finished merge line.
    EXPECT_EQ(screen.plays, 1);
}

}  // namespace
}  // namespace board_test

namespace board_test {
namespace {

// A line-up, a shipped level and the result they should lead to. Levels count from zero, so 9 is
// the tenth.
struct ShippedCase {
    const char* name;
    int level;
    std::vector<std::pair<ItemID, int2>> lineUp;
    GameState outcome;
};

class ShippedLevels : public LevelPlayTest, public ::testing::WithParamInterface<ShippedCase> {};

TEST_P(ShippedLevels, RiseInDifficulty) {
    const ShippedCase& c = GetParam();
    GridCreator::SetInstance(nullptr);  // the shipped levels
    // The level and line-up are both set before MakeLevel, because its first frame reads them.
    User::Instance().Set(PlayingLevel, c.level);
    SetFormation(c.lineUp);
    MakeLevel();
    screen.OnStart();
    const Played p = RunToTheWheel();
    // A run stopped by the frame limit has neither outcome and fails here too, with its frame
    // count and wave in the message.
    EXPECT_EQ(p.outcome, c.outcome) << "after " << p.frames << " frames, wave " << p.waves;
}

// What a first purchase buys (two base heroes of each line), then that line-up merged once.
const std::vector<std::pair<ItemID, int2>> kBought{
    {A, int2(1, 2)}, {A, int2(3, 2)}, {H, int2(1, 0)}, {H, int2(3, 0)}};
// Two As make the B and two Hs make the I, so this is the same purchase with fewer but stronger
// heroes.
const std::vector<std::pair<ItemID, int2>> kMerged{{B, int2(2, 2)}, {I, int2(2, 0)}};

// The same purchase wins the first two levels and loses the tenth, so a change to unit or level
// data that flattens this rise shows up here.
INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevels,
                         ::testing::Values(ShippedCase{"FirstLevelWonByBuying", 0, kBought, GameState::Win},
                                           ShippedCase{"SecondLevelWonByBuying", 1, kBought, GameState::Win},
                                           ShippedCase{"TenthLevelLostByBuying", 9, kBought, GameState::Lose},
                                           ShippedCase{"LastLevelLostByAMerge", 29, kMerged,
                                                       GameState::Lose}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test
