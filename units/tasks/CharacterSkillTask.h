#pragma once
// The skill shot: one or two shots of the skill animation of the unit's facing at the task's target,
// the attack's, the nearest opponent when the task is taken.
#include "units/CharacterTask.h"

namespace engine {
class Transform;
}

namespace Zarnet {

class CharacterSkillTask : public CharacterTask {
public:
    CharacterSkillTask() { priority = TaskPriority::Skill; }

    engine::Transform* boneTay = nullptr;
    AnimData* animSkill = nullptr;  // the skill entry in use

    // A new life has a new data copy: the entry of the last one is not kept.
    void Setup(MainCharacter* root) override;
    engine::Routine Doing() override;
    void OnHit(MainCharacter* hitCharacter);
};

}  // namespace Zarnet
