#pragma once
// The ultimate: the ultimate animation of the unit's facing, over and over while the task's target
// lives, each time a strike from above. The target is the attack's, the nearest opponent when the
// task is taken.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterUltimateSkill : public CharacterTask {
public:
    // The strike falls from this height above the target.
    static constexpr float kDropHeight = 15.0f;

    CharacterUltimateSkill() { priority = TaskPriority::Ultimate; }

    AnimData* animUltimate = nullptr;

    // A new life has a new data copy: the entry of the last one is not kept.
    void Setup(MainCharacter* root) override;
    engine::Routine Doing() override;
    void OnHit(MainCharacter* hitCharacter);
};

}  // namespace Zarnet
