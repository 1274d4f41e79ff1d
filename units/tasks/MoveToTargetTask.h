#pragma once
// The chase: a player unit follows its target while the target stays within distanceLimited of its
// own cell in y, and walks back to its cell otherwise. No controller queues it.
#include "units/tasks/MovementTask.h"

namespace Zarnet {

class MoveToTargetTask : public MovementTask {
public:
    static constexpr TaskRole kRole = TaskRole::MoveToTarget;
    TaskRole role() const override { return kRole; }
    MoveToTargetTask() { moveSpeed = 1.0f; }
    float distanceLimited = 3.5f;

    engine::Routine Doing() override;
};

}  // namespace Zarnet
