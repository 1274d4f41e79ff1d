#pragma once
// The reaction to a hit by a unit: the unit turns to the side the hit came from and plays its first
// hit animation. Every further hit restarts it.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterHitTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::Hit;
    TaskRole role() const override { return kRole; }
    CharacterHitTask() { priority = TaskPriority::Hit; }
    engine::Routine Doing() override;
    // A trigger of equal or higher priority cuts in.
    bool CanTrigger(const CharacterTask* triggerTask) const override;
};

}  // namespace Zarnet
