#pragma once
// The death: the death animation and sound, then the unit returns to its pool.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterDieTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::Die;
    TaskRole role() const override { return kRole; }
    CharacterDieTask() { priority = TaskPriority::Die; }
    // The direction of the killing hit; the death animation does not depend on it.
    AnimDirection attackDirection = AnimDirection::Len;
    void SetAttackDirection(AnimDirection direction) { attackDirection = direction; }

    engine::Routine Doing() override;
    // Returns the unit to its pool, which stops its controller.
    void Done() override;
};

}  // namespace Zarnet
