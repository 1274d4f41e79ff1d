/*
 * Plays one idle animation and waits out its duration, ending earlier, with the animation
 * untouched, when the target is already in range.
 */
#include "units/tasks/IdleTask.h"

#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine IdleTask::Doing() {
    target = GetTarget();
    const AnimData* entry = ChooseAttackEntry();
    // Without a target or an attack entry the unit idles.
    if (MainCharacter* t = target.get(); t && entry && DistanceTo(t) < entry->attackRange) co_return;
    const AnimData* idle = nullptr;
    if (anim)
        idle = anim->PlayAnim(anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f), true, 1.0f, true);
    co_yield Wait(idle ? idle->duration : 0.0f);
}

}  // namespace Zarnet
