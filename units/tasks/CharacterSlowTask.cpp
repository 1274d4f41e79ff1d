/*
 * Runs OnSlow, slows the animation and restores it after the wait; Done restores it too, since an
 * interrupted routine never reaches its last line.
 */
#include "units/tasks/CharacterSlowTask.h"

#include "units/CharacterAnim.h"

namespace Zarnet {

engine::Routine CharacterSlowTask::Doing() {
    OnSlow();
    if (anim) anim->SetTimeScale(kSlowTimeScale);
    co_yield Wait(stunDuration);
    if (anim) anim->SetTimeScale(1.0f);
}

void CharacterSlowTask::Done() {
    CharacterTask::Done();
    if (anim) anim->SetTimeScale(1.0f);
}

}  // namespace Zarnet
