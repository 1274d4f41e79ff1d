#pragma once
// The template idle: one frame, then a looping idle animation unless the battle is over for the unit.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterIdleTask : public CharacterTask {
public:
    CharacterIdleTask() { priority = TaskPriority::Idle; }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
