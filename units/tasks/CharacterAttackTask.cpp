/*
 * Repeats one attack entry against one target: swing, wait for the hit moment, strike or shoot,
 * wait out the rest, then play an idle. Target and entry are chosen once, before the loop; range
 * and life are tested again in every pass, because both can change during the waits. A shot does
 * its damage later, through OnHit, while a direct strike does it at once.
 */
#include "units/tasks/CharacterAttackTask.h"

#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "framework/Item.h"
#include "framework/LifeRef.h"
#include "units/CharacterAnim.h"
#include "units/EmitItem.h"
#include "units/IGameManager.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/EmitShot.h"

namespace Zarnet {

engine::Routine CharacterAttackTask::Doing() {
    target = GetTarget();
    if (!target || !anim || !root) co_return;
    FaceTarget(target.get());
    AnimInfo* attacks = anim->GetAnimInfo(AnimID::Attack, 1.0f);
    // Kept only to compare addresses below: the first entry shoots from the other hand bone.
    const AnimData* first = attacks && !attacks->animDatas.empty() ? &attacks->animDatas.front() : nullptr;
    AnimData* entry = ChooseAttackEntry();
    if (!entry || DistanceTo(target.get()) > entry->attackRange) co_return;
    const bool ranged = IsRangedKind();
    // At half speed the hit moment comes twice as late: an animEvent of 0.3 s is reached after 0.6
    // s.
    const float eventFactor = ranged ? 2.0f : 1.0f;
    while (true) {
        if (CheckStop()) co_return;
        AnimData* idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
        // Stored in the task because a shot lands after this step and OnHit has no access to the
        // entry.
        dmg = entry->dmg;
        if (Gone(target.get()) || DistanceTo(target.get()) > entry->attackRange) co_return;
        anim->PlayAnim(entry, false, ranged ? kRangedTimeScale : 1.0f, true);
        // Ends by itself after a while, and its pool may hand it to another unit before the hit.
        Kestor::GameCore::LifeRef<Item> swing;
        if (root->data->tu_skill_fx != ItemID::None) {
            swing = Kestor::GameCore::LifeRef<Item>(EmitItem(root->data->tu_skill_fx));
            if (Item* fx = swing.get(); fx && boneTay) fx->transform()->SetPosition(boneTay->position());
        }
        co_yield Wait(entry->animEvent * eventFactor);
        if (Item* s = swing.get()) s->Kill();
        // The wait may have outlasted the task's reason or the target, so both are tested again
        // before any damage.
        if (CheckStop()) co_return;
        MainCharacter* t = target.get();
        if (Gone(t)) co_return;
        // A ranged unit on the enemy side fires nothing: it strikes directly, at the same delayed
        // moment.
        if (ranged && root->characterSide == CharacterSide::Player) {
            if (auto* bullet = EmitShot<Bullet>(root->data->bulletID)) {
                bullet->transform()->SetRotation(engine::Transform::Euler(IGameManager::rotateOffset));
                engine::Transform* from = entry == first && boneTayXuong ? boneTayXuong : boneTay;
                if (from) bullet->transform()->SetPosition(from->position());
                bullet->Fire(root, ShooterRef::BellyOf(t) - bullet->transform()->position(),
                             HitReport(this, &CharacterAttackTask::OnHit), {}, t);
            }
            AudioAssistant::PlaySound("Shoot");
        } else {
            t->GetHit(root, entry->dmg, entry->direction, nullptr, glm::vec3(0.0f));
        }
        // The two waits add up to the entry's duration: with 1.0 s and a ranged event at 0.6 s,
        // 0.4 s remain.
        co_yield Wait(entry->duration - entry->animEvent * eventFactor);
        if (idle) anim->PlayAnim(idle, false, 1.0f, true);
        co_yield Wait(idle ? idle->duration : 0.0f);
    }
}

// The struck unit may have died while the shot was under way; it takes no further hit.
void CharacterAttackTask::OnHit(MainCharacter* hitCharacter) {
    if (!hitCharacter || hitCharacter->IsInState(BaseCharacter::State::Die)) return;
    hitCharacter->GetHit(root, dmg, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
}

}  // namespace Zarnet
