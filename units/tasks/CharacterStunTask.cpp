#include "units/tasks/CharacterStunTask.h"

#include "engine/core/Transform.h"
#include "framework/Item.h"
#include "units/CharacterAnim.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterStunTask::Doing() {
    // The visual keeps its own lifetime; the task does not end it.
    if (Item* ice = EmitItem(ItemID::ICE); ice && rootTf) {
        ice->transform()->SetParent(rootTf);
        ice->transform()->SetLocalScale(glm::vec3(1.0f));
        ice->transform()->SetPosition(rootTf->position());
    }
    if (anim) anim->SetTimeScale(kSlowTimeScale);
    co_yield Wait(stunDuration);
    if (anim) anim->SetTimeScale(1.0f);
}

void CharacterStunTask::Done() {
    CharacterTask::Done();
    if (anim) anim->SetTimeScale(1.0f);
}

}  // namespace Zarnet
