#include "board/LevelReward.h"

#include <algorithm>

#include "engine/core/Random.h"

int DrawReward(int minInclusive, int maxExclusive) {
    return engine::Random::Range(minInclusive, maxExclusive);
}

LevelRewardResult ComputeLevelReward(bool isBonus, bool isWin, LevelProgress progress, int soLevelsInMap,
                                     const RewardDraw& draw) {
    LevelRewardResult r;
    const int level = progress.playingLevel;
    r.maxValue = level <= 10 ? 5 : 10;
    if (isBonus) {
        r.reward =
            isWin ? level * 1000 + draw(0, r.maxValue) * 200 + 1600 : draw(0, 5) * 100 + level * 200 + 1000;
    } else if (isWin) {
        const int next = level + 1;
        progress.playingLevel = next;
        if (next % std::max(1, soLevelsInMap) == 0) {
            progress.mapIndex = progress.mapIndex + 1 > 2 ? 0 : progress.mapIndex + 1;
            ++progress.spriteBossIndex;
            r.mapChanged = true;
        }
        r.reward = next * 500 + (next > 4 ? draw(0, r.maxValue) * 100 : 0) + 800;
    } else {
        r.reward = level * 200 + (level > 4 ? draw(0, 5) * 100 : 0) + 1000;
    }
    r.progress = progress;
    return r;
}
