#pragma once
// The player's idle turn, put back after every run: it gives way at once when an opponent stands
// within attack range, and otherwise idles for one idle animation.
#include "units/CharacterTask.h"

namespace Zarnet {

class IdleTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::Idle;
    TaskRole role() const override { return kRole; }
    IdleTask() {
        priority = TaskPriority::Idle;
        loop = true;
    }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
