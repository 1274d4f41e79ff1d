#pragma once
// The start delay: one wait of a random 0 to 0.5 s, which the controller passes on whole (no
// interrupt is tested during it). Units of one line-up so leave their marks at different moments.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterWaitForStart : public CharacterTask {
public:
    static constexpr float kMaxDelay = 0.5f;

    CharacterWaitForStart() { priority = TaskPriority::Wait; }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
