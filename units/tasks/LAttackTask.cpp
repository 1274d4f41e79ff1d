#include "units/tasks/LAttackTask.h"

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/EmitShot.h"

namespace Zarnet {

void LAttackTask::OnSwingStart(AnimData& entry) {
    held_.reset();
    if (!IsPlayer()) {
        DirectHit(entry);
        return;
    }
    auto* bullet = EmitShot<Bullet>(root->data->bulletID);
    if (!bullet) return;
    const glm::vec3 hand = boneTay ? boneTay->position() : rootTf->position();
    bullet->transform()->SetLocalPosition(hand + kHeld);
    bullet->transform()->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
    MainCharacter* t = target.get();
    aim_ = t ? ShooterRef::BellyOf(t) - bullet->transform()->position() : glm::vec3(0.0f);
    held_ = bullet;
}

void LAttackTask::Hit(AnimData& /*entry*/) {
    // Launched even when the target died during the delay: the aim was fixed at the swing.
    // A held bullet that was killed meanwhile may be someone else's by now.
    if (Bullet* bullet = held_.get(); bullet && bullet->IsRegistered())
        bullet->Fire(root, aim_, HitReport(static_cast<HeroAttackTask*>(this), &HeroAttackTask::OnHit));
    held_.reset();
    AudioAssistant::PlaySound(kShootSound);
}

}  // namespace Zarnet
