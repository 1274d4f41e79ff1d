/*
 * Keeps a unit's ice on screen for a given time, or until OnKillICE names that unit. SetData
 * subscribes to the event and starts the routine; both ways out go through Kill, and OnKill drops
 * the subscription and the unit. Place the object before SetData, as Run sorts it by its height.
 */
#include "units/skills/Skill_ICE.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SkeletonRenderer.h"
#include "framework/GameEvent.h"
#include "units/MainCharacter.h"

void Skill_ICE::SetData(MainCharacter* _root, float _duration) {
    killIce_ = GameEvent::OnKillICE.AddListener(this, &Skill_ICE::OnKillIce);
    root = _root;
    duration = _duration;
    StartCoroutine(Run());
}

void Skill_ICE::PlayAnim(const std::string& name) {
    if (!anim) return;
    anim->ResetPose();
    if (engine::AnimationState* state = anim->animationState()) state->SetAnimation(0, name, false);
}

engine::Routine Skill_ICE::Run() {
    SortInFront(render, transform()->position().y);
    PlayAnim("Freeze_Start");
    // Queued behind the freeze clip with a delay of duration - kThaw, so the thaw is timed back
    // from the end of the ice.
    if (anim)
        if (engine::AnimationState* state = anim->animationState())
            state->AddAnimation(0, "Freeze_End", false, duration - kThaw);
    co_yield engine::WaitForSeconds{duration};
    Kill();
}

void Skill_ICE::OnKillIce(MainCharacter* _root) {
    // The event reaches every listening ice, so each one compares the unit with its own; one
    // already killed stays out.
    if (_root && _root == root.get() && !killed()) Kill();
}

void Skill_ICE::OnDisable() {
    SkillItem::OnDisable();
    engine::Debug::Log("Kill ICE");
}

void Skill_ICE::OnKill() {
    SkillItem::OnKill();
    // Back in the pool it belongs to no unit: a later death of the old one must not end it again.
    killIce_ = {};
    root.reset();
}
