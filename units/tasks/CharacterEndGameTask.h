#pragma once
// The end of the battle: a victory animation, looping, for its duration. Afterwards the unit goes on
// with its round-robin queue, whose tasks find no opponent.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterEndGameTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::EndGame;
    TaskRole role() const override { return kRole; }
    CharacterEndGameTask() { priority = TaskPriority::Win; }
    engine::Routine Doing() override;
};

}  // namespace Zarnet
