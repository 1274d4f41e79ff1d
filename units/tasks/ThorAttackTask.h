#pragma once
// The area attack: a player's strike lands on the target's position and hurts around it; an enemy
// using it hits its target directly.
#include "units/CharacterTask.h"

namespace engine {
class Transform;
}

namespace Zarnet {

class ThorAttackTask : public CharacterTask {
public:
    ThorAttackTask() { priority = TaskPriority::Attack; }

    engine::Transform* boneTay = nullptr;
    engine::Transform* boneVk = nullptr;  // the weapon bone, where the swing effect starts

    engine::Routine Doing() override;
};

}  // namespace Zarnet
