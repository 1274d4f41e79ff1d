/*
 * Slows and restores the animation like its base class, but without calling OnSlow; Done restores
 * it when the hold is cut short.
 */
#include "units/tasks/CharacterPickUpTask.h"

#include "units/CharacterAnim.h"

namespace Zarnet {

engine::Routine CharacterPickUpTask::Doing() {
    if (anim) anim->SetTimeScale(kSlowTimeScale);
    co_yield Wait(stunDuration);
    if (anim) anim->SetTimeScale(1.0f);
}

void CharacterPickUpTask::Done() {
    CharacterTask::Done();
    if (anim) anim->SetTimeScale(1.0f);
}

}  // namespace Zarnet
