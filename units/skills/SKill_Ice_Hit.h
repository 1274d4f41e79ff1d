#pragma once
// The picture of the ICE skill's strike over its band of the board; the launch deals the damage.
#include "units/skills/SkillItem.h"

namespace engine {
class SkeletonAnimation;
}

class SKill_Ice_Hit : public SkillItem {
public:
    // Template data.
    float duration = 1.0f;
    engine::SkeletonAnimation* anim = nullptr;

    int dmg = 0;
};
