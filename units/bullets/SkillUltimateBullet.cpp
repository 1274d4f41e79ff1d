/*
 * Drops the shot along its launch direction until it reaches its target's height, growing it on
 * the way. Move runs the flight as a coroutine, one step per frame, while OnTriggerEnter2D reports
 * touched opponents on its own and never stops the fall. A target lost in flight ends the fall
 * just as an arrival does: hit is set, the linger runs, then the shot is killed.
 */
#include "units/bullets/SkillUltimateBullet.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/WaitForSecondsCache.h"
#include "units/MainCharacter.h"

namespace {

// maxStep is measured along the whole vector, not per axis: growing from (0,0,0) to (1,1,1) covers
// 1.73, so it takes 1.73 s at speed 1. Equal points return before the division by len.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep) {
    const glm::vec3 d = to - from;
    const float len = glm::length(d);
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

}  // namespace

SkillUltimateBullet::SkillUltimateBullet() : waitDestroy(&WaitForSecondsCache::Get(kLinger)) {}

void SkillUltimateBullet::Initialize() {
    Bullet::Initialize();
    hit = false;
}

void SkillUltimateBullet::Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit,
                               std::function<void()> _OnDespawn, MainCharacter* _target) {
    // Copied before the call below moves _OnHit away; OnTriggerEnter2D reports through this copy.
    onHit = _OnHit;
    Bullet::Fire(_root, dir, std::move(_OnHit), std::move(_OnDespawn), _target);
}

engine::Routine SkillUltimateBullet::Move(glm::vec3 dir) {
    // Falling straight down, x is 0, acos gives 90 and the rotation comes out as 0. The clamp
    // keeps rounding from pushing x past 1, where acos yields NaN.
    const float heading = glm::length(dir) < 1e-15f
                              ? 0.0f
                              : glm::degrees(std::acos(glm::clamp(glm::normalize(dir).x, -1.0f, 1.0f)));
    transform()->SetRotation(engine::Transform::Euler({0.0f, 0.0f, heading - 90.0f}));
    const glm::vec3 goal(scaleMax);
    float elapsed = 0.0f;
    // The side of the target's height the fall starts on: a step that jumps over the arrival band
    // still ends the fall instead of falling on for ever.
    float startSide = 0.0f;
    if (MainCharacter* t = target.get())
        startSide = Sign(transform()->position().y - t->transform()->position().y);
    while (true) {
        MainCharacter* t = target.get();
        if (!t) break;
        const float gap = transform()->position().y - t->transform()->position().y;
        // Example: started above, so startSide is 1; a step of 0.5 takes the gap from 0.3 to -0.2,
        // which misses the 0.1 band, but the changed sign ends the fall.
        if (std::abs(gap) <= kArrived || Sign(gap) != startSide) break;
        const float dt = engine::Time::deltaTime();
        elapsed += dt;
        const float step = velocity.Evaluate(elapsed);
        transform()->SetLocalScale(MoveTowards(transform()->localScale(), goal, scaleSpeed * dt));
        transform()->Translate(dir * step);
        co_yield nullptr;
    }
    hit = true;
    co_yield *waitDestroy;
    Kill();
}

void SkillUltimateBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    if (root.IsOpponent(unit)) onHit(unit);
}

void SkillUltimateBullet::Scale(float endValue, float duration) {
    engine::Tween::DOScale(transform(), endValue, duration);
}
