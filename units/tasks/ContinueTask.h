#pragma once
// Queued when a held hero is dropped: it cuts the pick-up short and hands the hero back to its
// round-robin queue. Its work ends at its first step.
#include "units/CharacterTask.h"

namespace Zarnet {

class ContinueTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::Continue;
    TaskRole role() const override { return kRole; }
    ContinueTask() { priority = TaskPriority::Continue; }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
