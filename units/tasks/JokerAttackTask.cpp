/*
 * Picks an attack entry for each pass and turns its hit into a fan of bullets sharing one aim, or
 * into DirectHit for an enemy. Each bullet reports to OnHit on its own.
 */
#include "units/tasks/JokerAttackTask.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "framework/CollectionUtil.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/EmitShot.h"

namespace Zarnet {

AnimData* JokerAttackTask::ChooseEntry() {
    AnimInfo* attacks = anim ? anim->GetAnimInfo(AnimID::Attack, 1.0f) : nullptr;
    if (!attacks || attacks->animDatas.empty()) return nullptr;
    auto& entries = attacks->animDatas;
    if (IsEnemy()) return &entries.back();
    // A player never draws the last entry of several: three entries give index 0 or 1, two always
    // give 0.
    const int count = static_cast<int>(entries.size());
    // [0, count - 1): the only entry when there is one.
    const int i = count > 1 ? CollectionUtil::RandomInt(0, count - 1) : 0;
    return &entries[static_cast<size_t>(i)];
}

void JokerAttackTask::Hit(AnimData& entry) {
    if (!IsPlayer()) {
        DirectHit(entry);
        return;
    }
    MainCharacter* t = target.get();
    if (Gone(t)) return;
    const glm::vec3 hand = boneTay ? boneTay->position() : rootTf->position();
    const glm::vec3 aim = ShooterRef::BellyOf(t) - hand;
    // Only the first entry launches from boneTayXuong; the aim is still measured from boneTay.
    engine::Transform* from = IsFirstEntry(&entry) && boneTayXuong ? boneTayXuong : boneTay;
    const HitReport report(static_cast<HeroAttackTask*>(this), &HeroAttackTask::OnHit);
    for (float degrees : {kFan, 0.0f, -kFan}) {
        auto* bullet = EmitShot<Bullet>(root->data->bulletID);
        if (!bullet) continue;
        if (from) bullet->transform()->SetPosition(from->position());
        // The turn is about z, so it stays in the board's plane: an aim of (0, 5, 0) at +20
        // degrees becomes about (-1.71, 4.70, 0).
        const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
        bullet->Fire(root, turn * aim, report);
    }
    AudioAssistant::PlaySound(kShootSound);
}

}  // namespace Zarnet
