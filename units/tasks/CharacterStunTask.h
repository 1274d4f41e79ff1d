#pragma once
// The ice skill's stun: the ice visual on the unit, its animation slowed to a tenth for
// stunDuration seconds.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterStunTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::Stun;
    TaskRole role() const override { return kRole; }
    static constexpr float kSlowTimeScale = 0.1f;

    CharacterStunTask() { priority = TaskPriority::Stun; }
    float stunDuration = 3;
    void SetData(float duration) { stunDuration = duration; }

    engine::Routine Doing() override;
    // Also when interrupted: the unit moves at full speed again.
    void Done() override;
};

}  // namespace Zarnet
