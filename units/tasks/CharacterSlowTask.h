#pragma once
// A unit held still in all but name: its animation slowed to a tenth for stunDuration seconds, and at
// full speed again when the time is up or the task is cut short.
#include "units/CharacterTask.h"

namespace Zarnet {

class CharacterSlowTask : public CharacterTask {
public:
    static constexpr float kSlowTimeScale = 0.1f;

    float stunDuration;
    void SetData(float duration) { stunDuration = duration; }

    engine::Routine Doing() override;
    // Also when interrupted: the unit moves at full speed again.
    void Done() override;

protected:
    CharacterSlowTask(TaskPriority taskPriority, float duration) : stunDuration(duration) {
        priority = taskPriority;
    }
    // Runs at the start of the work, before the animation slows.
    virtual void OnSlow() {}
};

}  // namespace Zarnet
