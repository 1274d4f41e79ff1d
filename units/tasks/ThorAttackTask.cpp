/*
 * Runs a complete attack loop of its own: check the target, swing, wait for the entry's event,
 * hit, wait out the swing, then rest for one idle animation. Target and entry are chosen once per
 * run, so a lost target ends the run at the next check instead of being replaced.
 */
#include "units/tasks/ThorAttackTask.h"

#include "engine/core/Transform.h"
#include "framework/Item.h"
#include "framework/LifeRef.h"
#include "units/CharacterAnim.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/bullets/EmitShot.h"
#include "units/bullets/ThorBullet.h"

namespace Zarnet {

engine::Routine ThorAttackTask::Doing() {
    target = GetTarget();
    if (!target || !anim || !root) co_return;
    AnimData* entry = ChooseAttackEntry();
    AnimData* idle = anim->GetAnimData(AnimID::Idle, AnimDirection::Len, 1.0f);
    if (!entry) co_return;
    FaceTarget(target.get());
    while (true) {
        if (CheckStop() || Gone(target.get()) || DistanceTo(target.get()) > entry->attackRange) co_return;
        anim->UpdateLayer();
        // Ends by itself after a while, and its pool may hand it to another unit before the hit.
        Kestor::GameCore::LifeRef<Item> swing;
        if (root->characterSide == CharacterSide::Player && root->data->tu_skill_fx != ItemID::None) {
            swing = Kestor::GameCore::LifeRef<Item>(EmitItem(root->data->tu_skill_fx));
            if (Item* fx = swing.get(); fx && boneVk) fx->transform()->SetPosition(boneVk->position());
        }
        anim->PlayAnim(entry, false, 1.0f, true);
        // The last stop test before the hit: a stop that only sets the flag during the wait below
        // is seen on the next pass.
        if (CheckStop()) co_return;
        co_yield Wait(entry->animEvent);
        if (Item* s = swing.get()) s->Kill();
        // Read again because the target may have gone during the wait.
        MainCharacter* t = target.get();
        if (root->characterSide == CharacterSide::Player) {
            // No Gone test here: the strike needs only a position, while the enemy's direct hit
            // below needs a living target.
            if (auto* strike = EmitShot<ThorBullet>(ItemID::BanBan_Lv7_Bullet)) {
                if (t) strike->transform()->SetPosition(t->transform()->position());
                strike->SetRoot(root, *entry);
            }
        } else if (!Gone(t)) {
            t->GetHit(root, entry->dmg, entry->direction, nullptr, glm::vec3(0.0f));
        }
        // The rest of the swing: with a duration of 0.8 and an event at 0.3 this waits 0.5.
        co_yield Wait(entry->duration - entry->animEvent);
        if (idle) anim->PlayAnim(idle, false, 2.0f, true);
        co_yield Wait(idle ? idle->duration : 0.0f);
    }
}

}  // namespace Zarnet
