#pragma once
// A hero held by the player: its animation slowed to a tenth until it is dropped (the drop's
// continue task cuts in) or stunDuration seconds have passed.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterPickUpTask : public CharacterTask {
public:
    static constexpr TaskRole kRole = TaskRole::PickUp;
    TaskRole role() const override { return kRole; }
    static constexpr float kSlowTimeScale = 0.1f;

    CharacterPickUpTask() { priority = TaskPriority::PickUp; }
    float stunDuration = 100;
    void SetData(float duration) { stunDuration = duration; }

    engine::Routine Doing() override;
    void Done() override;
};

}  // namespace Zarnet
