/*
 * Resolves the swing's hit as DirectHit for an enemy or as one bullet for a player, whose damage
 * is dealt through OnHit reports.
 */
#include "units/tasks/W_AttackTask.h"

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/bullets/EmitShot.h"
#include "units/bullets/W_Bullet.h"

namespace Zarnet {

void W_AttackTask::Hit(AnimData& entry) {
    if (!IsPlayer()) {
        DirectHit(entry);
        return;
    }
    MainCharacter* t = target.get();
    // A target lost during the hit delay cancels the shot and its sound.
    if (Gone(t)) return;
    if (auto* bullet = EmitShot<W_Bullet>(root->data->bulletID)) {
        if (boneTay) bullet->transform()->SetPosition(boneTay->position());
        bullet->transform()->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
        // The aim starts at the bullet's own position, so the bullet must be placed at the hand
        // first.
        bullet->Fire(root, ShooterRef::BellyOf(t) - bullet->transform()->position(),
                     HitReport(static_cast<HeroAttackTask*>(this), &HeroAttackTask::OnHit));
    }
    AudioAssistant::PlaySound(kShootSound);
}

}  // namespace Zarnet
