// The end-of-level reward and level advance, and the board camera's size by screen shape.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "board/LevelReward.h"

namespace {

// One row of inputs and expected results. The draw is forced, which makes the random part of the
// reward exact.
struct RewardCase {
    const char* name;
    bool bonus;
    bool win;
    int level;
    int mapIndex;
    int forced;  // r, the forced random draw
    int reward;
    int newLevel;
    int newMapIndex;
    int bossStep;
    int drawBound;  // the exclusive bound asked of the draw; 0 when nothing is drawn
};

class LevelRewardTable : public ::testing::TestWithParam<RewardCase> {};

TEST_P(LevelRewardTable, GivesThePartsReward) {
    const RewardCase& c = GetParam();
    // Stays 0 when the draw is never called, which is how a row checks that nothing random was
    // added.
    int bound = 0;
    // Stands in for the random draw: it notes the upper bound it was asked for and returns the
    // row's forced value.
    const auto draw = [&](int lo, int hi) {
        EXPECT_EQ(lo, 0);
        bound = hi;
        return c.forced;
    };
    const LevelRewardResult r = ComputeLevelReward(c.bonus, c.win, {c.level, c.mapIndex, 7}, 5, draw);
    EXPECT_EQ(r.reward, c.reward);
    EXPECT_EQ(r.progress.playingLevel, c.newLevel);
    EXPECT_EQ(r.progress.mapIndex, c.newMapIndex);
    // The boss index starts at 7, so the row gives only its expected step.
    EXPECT_EQ(r.progress.spriteBossIndex, 7 + c.bossStep);
    EXPECT_EQ(bound, c.drawBound);
}

// A normal win pays (level + 1) * 500 + 800: 2800 at level 3. At level 4 that is 3300, plus 3 *
// 100 from the draw. A normal loss at 5 pays 1000 + 5 * 200, plus 2 * 100. Wins at 4 and 9 finish
// a group of five levels, so they step the map and the boss, and map 2 goes back to 0.
INSTANTIATE_TEST_SUITE_P(
    Rewards, LevelRewardTable,
    ::testing::Values(
        RewardCase{"NormalWinAt3", false, true, 3, 0, 4, 2800, 4, 0, 0, 0},
        RewardCase{"NormalWinAt4StepsTheMap", false, true, 4, 0, 3, 3300 + 300, 5, 1, 1, 5},
        RewardCase{"NormalWinAt10DrawsBelow5", false, true, 10, 1, 4, 5500 + 800 + 400, 11, 1, 0, 5},
        RewardCase{"NormalWinAt11DrawsBelow10", false, true, 11, 1, 9, 6000 + 800 + 900, 12, 1, 0, 10},
        RewardCase{"NormalLossAt4", false, false, 4, 0, 4, 1800, 4, 0, 0, 0},
        RewardCase{"NormalLossAt5", false, false, 5, 0, 2, 2000 + 200, 5, 0, 0, 5},
        RewardCase{"BonusWinAt12", true, true, 12, 0, 3, 13600 + 600, 12, 0, 0, 10},
        RewardCase{"BonusLossAt12", true, false, 12, 0, 4, 3400 + 400, 12, 0, 0, 5},
        RewardCase{"MapIndex2Wraps", false, true, 9, 2, 0, 5000 + 800, 10, 0, 1, 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct CameraCase {
    int width;
    int height;
    float size;
};

class CameraTable : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CameraTable, SizesTheBoardCameraByScreenShape) {
    const CameraCase& c = GetParam();
    EXPECT_FLOAT_EQ(GameManager::CameraSizeFor(c.width, c.height, 10.5f), c.size);
}

// A tall screen (height about 2.33 times the width) gets a larger view, a squat one (1.33) a
// smaller one, and 1080 by 1920 keeps the size passed in.
INSTANTIATE_TEST_SUITE_P(Screens, CameraTable,
                         ::testing::Values(CameraCase{1080, 2520, 12.0f}, CameraCase{1536, 2048, 9.0f},
                                           CameraCase{1080, 1920, 10.5f}));

}  // namespace
