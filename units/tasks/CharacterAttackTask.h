#pragma once
// The generic attack: a melee swing, or the shot of a player's ranged hero, repeated while the
// target stays within the swing's range and both are alive.
#include "engine/core/Ref.h"
#include "units/CharacterTask.h"

namespace engine {
class Transform;
}

namespace Zarnet {

class CharacterAttackTask : public CharacterTask {
public:
    // A ranged kind swings at half speed.
    static constexpr float kRangedTimeScale = 0.5f;

    CharacterAttackTask() { priority = TaskPriority::Attack; }

    // Template data: the hand bones where effects and shots start (boneTayXuong for the first
    // entry of the attack list).
    engine::Transform* boneTay = nullptr;
    engine::Transform* boneTayXuong = nullptr;
    int dmg = 0;  // of the current swing, for the shot's report

    engine::Routine Doing() override;
    // A shot reports the unit it struck.
    void OnHit(MainCharacter* hitCharacter);
};

}  // namespace Zarnet
