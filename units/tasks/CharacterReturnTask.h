#pragma once
// A round-robin pause of one frame.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterReturnTask : public CharacterTask {
public:
    CharacterReturnTask() { priority = TaskPriority::TocBien; }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
