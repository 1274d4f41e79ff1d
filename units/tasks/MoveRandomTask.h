#pragma once
// The wander: an enemy walks down the board in short random legs while its nearest opponent is
// still far away in y. Also queued for every living enemy when the player drops a hero.
#include "units/tasks/MovementTask.h"

namespace Zarnet {

class MoveRandomTask : public MovementTask {
public:
    static constexpr TaskRole kRole = TaskRole::MoveRandom;
    TaskRole role() const override { return kRole; }
    // Within this vertical gap the opponents are near: the wander stops.
    static constexpr float kNearGap = 4.5f;
    static constexpr float kLegDown = 1.5f;

    float minX = 0.0f;
    float maxX = 7.15f;

    engine::Routine Doing() override;

private:
    void NewLeg();
};

}  // namespace Zarnet
