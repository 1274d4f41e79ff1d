/*
 * Plays the death and waits for its length, or for 0 seconds without an animation, and leaves the
 * removal of the unit to Done.
 */
#include "units/tasks/CharacterDieTask.h"

#include "framework/AudioAssistant.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterDieTask::Doing() {
    const AnimData* death = nullptr;
    if (anim)
        death = anim->PlayAnim(anim->GetAnimData(AnimID::Die, AnimDirection::Len, 1.0f), false, 1.0f, true);
    AudioAssistant::PlaySound("Death");
    if (anim) anim->UpdateLayer();
    co_yield Wait(death ? death->duration : 0.0f);
}

void CharacterDieTask::Done() {
    // The base part goes first, since the kill stops the controller.
    CharacterTask::Done();
    if (root) root->Kill();
}

}  // namespace Zarnet
