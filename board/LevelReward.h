#pragma once
// The gold reward of a level that just ended, and the level advance of a normal win: the new level
// number, and every soLevelsInMap levels the next map background and boss sprite.
#include <functional>

struct LevelProgress {
    int playingLevel = 0;
    int mapIndex = 0;
    int spriteBossIndex = 0;
};

struct LevelRewardResult {
    int reward = 0;
    int maxValue = 0;  // the exclusive upper bound of the random part
    LevelProgress progress;
    bool mapChanged = false;
};

// R(a, b): a whole number with a <= r < b.
using RewardDraw = std::function<int(int, int)>;

// The engine's generator.
int DrawReward(int minInclusive, int maxExclusive);

LevelRewardResult ComputeLevelReward(bool isBonus, bool isWin, LevelProgress progress, int soLevelsInMap,
                                     const RewardDraw& draw = DrawReward);
