/*
 * Chooses a skill entry by the unit's facing and fires one or two shots with it at one target.
 * Each pass plays the animation, shoots at its event moment and waits out the rest. The damage
 * follows in OnHit, which reads the entry from the task because the shot arrives later.
 */
#include "units/tasks/CharacterSkillTask.h"

#include "engine/core/Random.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/EmitShot.h"

namespace Zarnet {

void CharacterSkillTask::Setup(MainCharacter* newRoot) {
    CharacterTask::Setup(newRoot);
    animSkill = nullptr;
}

engine::Routine CharacterSkillTask::Doing() {
    target = GetTarget();
    if (!target || !anim) co_return;
    // Sideways keeps the entry in use; the upward one until there is one.
    if (anim->GetDirection() == Direction::Xuong) {
        animSkill = anim->GetAnimData(AnimID::Skill, AnimDirection::Xuong, 1.0f);
    } else if (anim->GetDirection() == Direction::Len || !animSkill) {
        animSkill = anim->GetAnimData(AnimID::Skill, AnimDirection::Len, 1.0f);
    }
    if (!animSkill) co_return;
    // The upper bound is excluded, so this gives 1 or 2.
    int shots = engine::Random::Range(1, 3);
    // Tested before each shot: a stop or a lost target drops the shots still to come.
    while (!CheckStop() && shots > 0 && target) {
        anim->PlayAnim(animSkill, false, 1.0f, true);
        co_yield Wait(animSkill->animEvent);
        if (auto* bullet = EmitShot<Bullet>(root->data->bulletID)) {
            if (boneTay) bullet->transform()->SetPosition(boneTay->position());
            if (MainCharacter* t = target.get())
                bullet->Fire(root, ShooterRef::BellyOf(t) - bullet->transform()->position(),
                             HitReport(this, &CharacterSkillTask::OnHit));
        }
        // Both waits together last one animation: an event at 0.4 s of 1.0 s leaves 0.6 s.
        co_yield Wait(animSkill->duration - animSkill->animEvent);
        --shots;
    }
}

void CharacterSkillTask::OnHit(MainCharacter* hitCharacter) {
    // Setup clears the entry, so a late report finds none until the new life has chosen its own.
    if (!hitCharacter || !animSkill || hitCharacter->IsInState(BaseCharacter::State::Die)) return;
    hitCharacter->GetHit(root, animSkill->dmg, animSkill->direction, nullptr, glm::vec3(0.0f));
}

}  // namespace Zarnet
