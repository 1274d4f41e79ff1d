/*
 * Settles the hit moment of a swing: either DirectHit at once, or a missile that reports to OnHit
 * when it strikes.
 */
#include "units/tasks/I_AttackTask.h"

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/MainCharacter.h"
#include "units/bullets/EmitShot.h"
#include "units/bullets/I_Bullet.h"

namespace Zarnet {

void I_AttackTask::Hit(AnimData& entry) {
    if (!IsPlayer() || !IsRangedKind()) {
        DirectHit(entry);
        return;
    }
    if (auto* missile = EmitShot<I_Bullet>(root->data->bulletID)) {
        if (boneTay) missile->transform()->SetPosition(boneTay->position());
        missile->Fire(root, target.get(),
                      HitReport(static_cast<HeroAttackTask*>(this), &HeroAttackTask::OnHit));
    }
    // Outside the if, so the sound plays even when no missile was emitted.
    AudioAssistant::PlaySound(kShootSound);
}

}  // namespace Zarnet
