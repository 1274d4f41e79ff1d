#pragma once
// The ice skill's stun: the ice visual on the unit, its animation slowed to a tenth for
// stunDuration seconds.
#include "units/tasks/CharacterSlowTask.h"

namespace Zarnet {

class CharacterStunTask : public CharacterSlowTask {
public:
    static constexpr TaskRole kRole = TaskRole::Stun;
    TaskRole role() const override { return kRole; }

    CharacterStunTask() : CharacterSlowTask(TaskPriority::Stun, 3) {}

protected:
    void OnSlow() override;
};

}  // namespace Zarnet
