/*
 * Repeats the ultimate entry chosen by the unit's facing until the task is stopped or its target
 * is gone. Each pass plays the animation, drops a strike onto the target at the event moment and
 * waits out the rest. The entry stays in the task, because OnHit needs its damage and direction
 * when the strike lands.
 */
#include "units/tasks/CharacterUltimateSkill.h"

#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/bullets/EmitShot.h"
#include "units/bullets/SkillUltimateBullet.h"

namespace Zarnet {

void CharacterUltimateSkill::Setup(MainCharacter* newRoot) {
    CharacterTask::Setup(newRoot);
    animUltimate = nullptr;
}

engine::Routine CharacterUltimateSkill::Doing() {
    target = GetTarget();
    if (!target || !anim) co_return;
    // A unit turned sideways by its attack keeps the entry in use; before it has one it takes the
    // upward one, as a unit that has not turned yet would.
    if (anim->GetDirection() == Direction::Xuong) {
        animUltimate = anim->GetAnimData(AnimID::Ultimate, AnimDirection::Xuong, 1.0f);
    } else if (anim->GetDirection() == Direction::Len || !animUltimate) {
        animUltimate = anim->GetAnimData(AnimID::Ultimate, AnimDirection::Len, 1.0f);
    }
    // Without an entry there is no duration to wait for, so the task ends before the loop.
    if (!animUltimate) co_return;
    while (!CheckStop() && target) {
        anim->PlayAnim(animUltimate, false, 1.0f, true);
        co_yield Wait(animUltimate->animEvent);
        // The target can vanish during the wait; this pass then drops nothing and the loop ends at
        // its next test.
        if (MainCharacter* t = target.get()) {
            if (auto* fall = EmitShot<SkillUltimateBullet>(root->data->ultimateBullet)) {
                // The start is straight above the target's present position, so the direction
                // passed to Fire is (0, -15, 0) wherever the target stands.
                fall->transform()->SetPosition(t->transform()->position() +
                                               glm::vec3(0.0f, kDropHeight, 0.0f));
                fall->Fire(root, t->transform()->position() - fall->transform()->position(),
                           HitReport(this, &CharacterUltimateSkill::OnHit), {}, t);
            }
        }
        co_yield Wait(animUltimate->duration - animUltimate->animEvent);
    }
}

void CharacterUltimateSkill::OnHit(MainCharacter* hitCharacter) {
    // An entry cleared by Setup or a unit that is already dying means no damage.
    if (!hitCharacter || !animUltimate || hitCharacter->IsInState(BaseCharacter::State::Die)) return;
    hitCharacter->GetHit(root, animUltimate->dmg, animUltimate->direction, nullptr, glm::vec3(0.0f));
}

}  // namespace Zarnet
