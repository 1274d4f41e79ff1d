#pragma once
// The approach: an enemy walks up to its nearest opponent until it stands at attack range beside
// it, on its own side of the target.
#include "units/tasks/MovementTask.h"

namespace Zarnet {

class CharacterMoveTask : public MovementTask {
public:
    static constexpr TaskRole kRole = TaskRole::Move;
    TaskRole role() const override { return kRole; }
    // At this vertical gap or more the opponent is too far to approach.
    static constexpr float kMaxGap = 5.5f;

    float distance = 0;  // the last measured vertical gap to the target

    engine::Routine Doing() override;
};

}  // namespace Zarnet
