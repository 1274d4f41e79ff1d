#pragma once
// The skill shot: one or two shots of the skill animation of the unit's facing at the task's target.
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

    engine::Routine Doing() override;
    void OnHit(MainCharacter* hitCharacter);
};

}  // namespace Zarnet
