#pragma once
// A hero held by the player: its animation slowed to a tenth until it is dropped (the drop's
// continue task cuts in) or stunDuration seconds have passed.
#include "units/tasks/CharacterSlowTask.h"

namespace Zarnet {

class CharacterPickUpTask : public CharacterSlowTask {
public:
    static constexpr TaskRole kRole = TaskRole::PickUp;
    TaskRole role() const override { return kRole; }

    CharacterPickUpTask() : CharacterSlowTask(TaskPriority::PickUp, 100) {}
};

}  // namespace Zarnet
