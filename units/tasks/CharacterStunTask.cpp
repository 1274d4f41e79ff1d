#include "units/tasks/CharacterStunTask.h"

#include "engine/core/Transform.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/skills/Skill_ICE.h"

namespace Zarnet {

// The visual keeps its own lifetime, as long as the stun; the task does not end it.
void CharacterStunTask::OnSlow() {
    Item* ice = EmitItem(ItemID::ICE);
    if (!ice) return;
    if (rootTf) {
        ice->transform()->SetParent(rootTf);
        ice->transform()->SetLocalScale(glm::vec3(1.0f));
        ice->transform()->SetPosition(rootTf->position());
    }
    if (auto* visual = dynamic_cast<Skill_ICE*>(ice)) visual->SetData(root, stunDuration);
}

}  // namespace Zarnet
