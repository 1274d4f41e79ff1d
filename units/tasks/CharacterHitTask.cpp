/*
 * Turns the unit by its stored hitDirection, then plays the hit and waits for its length.
 */
#include "units/tasks/CharacterHitTask.h"

#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterHitTask::Doing() {
    if (!anim || !root) co_return;
    anim->SetDirection(root->hitDirection);
    const AnimData* hit = anim->PlayAnim(AnimID::Hit, false, 1.0f, 0, true);
    co_yield Wait(hit ? hit->duration : 0.0f);
}

bool CharacterHitTask::CanTrigger(const CharacterTask* triggerTask) const {
    // Equal priority counts, so a second hit can interrupt the first.
    return triggerTask && triggerTask->priority >= priority;
}

}  // namespace Zarnet
