/*
 * Drives the vehicle with one coroutine that starts two tweens in turn, while contacts deal the
 * stored damage. The object must be placed before SetData, since Run sorts it by its height.
 */
#include "units/skills/SkillCAB.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "framework/AudioAssistant.h"

float SkillCAB::SetData(int _dmg) {
    dmg = _dmg;
    StartCoroutine(Run());
    return animDuration;
}

engine::Routine SkillCAB::Run() {
    SortInFront(render, transform()->position().y);
    if (anim) {
        anim->ResetPose();
        if (engine::AnimationState* state = anim->animationState()) state->SetAnimation(0, "animation", true);
    }
    engine::Tween::DOMoveX(transform(), kStopX, kRollIn);
    AudioAssistant::PlaySound("CAB_Beep");
    // Covers the 0.5 s roll-in plus 0.5 s at a standstill; with animDuration 1 the whole run takes
    // 2 s.
    co_yield engine::WaitForSeconds{kBeep};
    engine::Tween::DOMoveX(transform(), kEndX, animDuration);
    AudioAssistant::PlaySound("CAB_Run");
    co_yield engine::WaitForSeconds{animDuration};
    Kill();
}

void SkillCAB::OnTriggerEnter2D(engine::Collider2D* other) {
    HitEnemy(EnemyOf(other), dmg);
}
