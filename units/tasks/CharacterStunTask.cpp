#include "units/tasks/CharacterStunTask.h"

#include "engine/core/Transform.h"
#include "framework/Item.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"

namespace Zarnet {

// The visual keeps its own lifetime; the task does not end it.
void CharacterStunTask::OnSlow() {
    if (Item* ice = EmitItem(ItemID::ICE); ice && rootTf) {
        ice->transform()->SetParent(rootTf);
        ice->transform()->SetLocalScale(glm::vec3(1.0f));
        ice->transform()->SetPosition(rootTf->position());
    }
}

}  // namespace Zarnet
