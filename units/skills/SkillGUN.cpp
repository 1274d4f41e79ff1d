/*
 * Plays the gunner's whole turn as one coroutine: SetData stores the damage and the aim, and Run
 * times the walk and the shot by the lengths of the skeleton's clips. The damage is only handed on
 * to the emitted GUN_Bullet, which does the hitting.
 */
#include "units/skills/SkillGUN.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/EmitItem.h"
#include "units/skills/GUN_Bullet.h"

float SkillGUN::SetData(int _dmg, glm::vec3 _firePos) {
    dmg = _dmg;
    firePos = _firePos;
    StartCoroutine(Run());
    return animDuration;
}

void SkillGUN::PlayAnim(const std::string& name) {
    if (!anim) return;
    anim->ResetPose();
    if (engine::AnimationState* state = anim->animationState()) state->SetAnimation(0, name, true);
}

// Looks clips up by position, not by name: index 0 has to be clip "1" and index 1 clip "2". A
// missing skeleton or clip counts as 0 seconds, so the routine goes on without waiting for it.
float SkillGUN::ClipLength(size_t index) const {
    if (!anim || !anim->skeletonDataAsset || anim->skeletonDataAsset->animations.size() <= index) return 0.0f;
    return anim->skeletonDataAsset->animations[index].duration;
}

engine::Routine SkillGUN::Run() {
    PlayAnim("1");
    const float moveTime = ClipLength(0);
    engine::Tween::DOMoveX(transform(), firePos.x, moveTime);
    co_yield engine::WaitForSeconds{moveTime};
    PlayAnim("2");
    co_yield engine::WaitForSeconds{kShotAt};
    AudioAssistant::PlaySound("GUN_Shoot");
    if (auto* shot = dynamic_cast<GUN_Bullet*>(EmitItem(ItemID::GUN_Bullet))) {
        // Placed before Shoot, which takes the line of fire from the shot's position.
        shot->transform()->SetPosition(boneSung ? boneSung->position() : transform()->position());
        shot->Shoot(dmg, firePos);
    }
    // The rest of the aiming clip: 1.2 - 0.725 = 0.475 s with the template's clip, and never
    // negative for a shorter one.
    co_yield engine::WaitForSeconds{std::max(ClipLength(1) - kShotAt, 0.0f)};
    engine::Tween::DOMoveX(transform(), kEndX, animDuration);
    PlayAnim("1");
    co_yield engine::WaitForSeconds{moveTime};
    Kill();
}
