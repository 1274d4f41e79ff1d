#pragma once
// The blink: after a frame, the unit jumps up or down by at least y + 0.1 and sideways by up to
// half a unit. The new position is not bounded.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterTocBienTask : public CharacterTask {
public:
    CharacterTocBienTask() { priority = TaskPriority::TocBien; }

    float y = 0;  // the base height of a blink

    engine::Routine Doing() override;
};

}  // namespace Zarnet
