/*
 * Repeats an attack on one target. Target and entry are chosen once per run; each pass then plays
 * the swing, waits for the hit moment, deals the damage, waits out the animation and plays an
 * idle. Range is tested before a swing, not at the hit, so a target that steps away mid-swing is
 * still struck.
 */
#include "units/CharacterAttackTask.h"

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "framework/Item.h"
#include "units/CharacterAnim.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"

namespace Zarnet {

engine::Routine CharacterAttackTask::Doing() {
    target = GetTarget();
    if (!target || !anim || !root) co_return;
    FaceTarget(target.get());
    AnimData* entry = ChooseAttackEntry();
    if (!entry || DistanceTo(target.get()) > entry->attackRange) co_return;
    const bool ranged = IsRangedKind();
    const float eventFactor = ranged ? 2.0f : 1.0f;
    while (true) {
        if (CheckStop()) co_return;
        AnimData* idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
        dmg = entry->dmg;
        if (Gone(target.get()) || DistanceTo(target.get()) > entry->attackRange) co_return;
        anim->PlayAnim(entry, false, ranged ? kRangedTimeScale : 1.0f, true);
        engine::Ref<Item> swing;
        if (root->data->tu_skill_fx != ItemID::None) {
            swing = EmitItem(root->data->tu_skill_fx);
            if (swing && boneTay) swing->transform()->SetPosition(boneTay->position());
        }
        // A ranged unit hits at twice the event time. With animEvent 0.3 and duration 1.0 it waits
        // 0.6 here and 0.4 after the hit.
        co_yield Wait(entry->animEvent * eventFactor);
        if (Item* s = swing.get()) s->Kill();
        // Either side may have died during the wait, so both are checked again before damage is
        // dealt.
        if (CheckStop()) co_return;
        if (ranged && root->characterSide == CharacterSide::Player) {
            // The shot: until projectiles fly, it strikes at once like the enemy form's hit.
            AudioAssistant::PlaySound("Shoot");
        }
        MainCharacter* t = target.get();
        if (Gone(t)) co_return;
        t->GetHit(root, entry->dmg, entry->direction, nullptr, glm::vec3(0.0f));
        co_yield Wait(entry->duration - entry->animEvent * eventFactor);
        if (idle) anim->PlayAnim(idle, false, 1.0f, true);
        co_yield Wait(idle ? idle->duration : 0.0f);
    }
}

void CharacterAttackTask::OnHit(MainCharacter* hitCharacter) {
    if (!hitCharacter || hitCharacter->IsInState(BaseCharacter::State::Die)) return;
    hitCharacter->GetHit(root, dmg, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
}

}  // namespace Zarnet
