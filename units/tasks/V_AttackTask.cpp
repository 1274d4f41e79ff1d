#include "units/tasks/V_AttackTask.h"

#include "engine/core/Transform.h"
#include "units/MainCharacter.h"
#include "units/bullets/EmitShot.h"
#include "units/bullets/LaserLineRender.h"

namespace Zarnet {

void V_AttackTask::Hit(AnimData& entry) {
    if (!IsPlayer()) {
        DirectHit(entry);
        return;
    }
    // Cast even when the target died during the delay; only a target that is gone leaves no aim.
    MainCharacter* t = target.get();
    if (!t) return;
    auto* beam = EmitShot<LaserLineRender>(root->data->bulletID);
    if (!beam) return;
    if (boneTay) beam->transform()->SetPosition(boneTay->position());
    beam->Fire(root, boneTay, ShooterRef::BellyOf(t) - beam->transform()->position(), dmg / kTicks,
               entry.duration - entry.animEvent);
}

}  // namespace Zarnet
