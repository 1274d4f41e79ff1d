/*
 * Moves a missile by interpolating between its launch point and its target's current belly
 * position, pushed off that line by a curve. Fire stores the shooter, target and report, then
 * starts Move, which advances once a frame until progress reaches 1 or the target dies. Contacts
 * come separately through the trigger handler, so a hit can end the flight midway or after the
 * path is done.
 */
#include "units/bullets/I_Bullet.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/ProjectileLife.h"

void I_Bullet::Initialize() {
    // At the end of its path it waits for a contact: only its live time ends a miss.
    EnsureLiveTime(*this);
    Item::Initialize();
}

void I_Bullet::Fire(MainCharacter* _root, MainCharacter* _target, HitReport _OnHit) {
    root.Take(_root);
    target = _target;
    OnHit = std::move(_OnHit);
    isHit = false;
    // A reused missile must not have an earlier flight still moving it beside the new one.
    if (flight_) StopCoroutine(flight_);
    flight_ = StartCoroutine(Move());
}

engine::Routine I_Bullet::Move() {
    const glm::vec3 start = transform()->position();
    const float nx = engine::Random::Range(MinNoise.x, MaxNoise.x);
    const float ny = engine::Random::Range(MinNoise.y, MaxNoise.y);
    // Without a target d stays zero, and the first pass of the loop explodes the missile at its
    // start.
    MainCharacter* t = target.get();
    const glm::vec3 d = t ? ShooterRef::BellyOf(t) - start : glm::vec3(0.0f);
    // Sideways is the launch line turned a quarter: d = (4, 0, 0) gives the cross product (0, -4,
    // 0), so side is (0, -1, 0).
    const glm::vec3 side = Bullet::SafeNormalize(glm::cross(d, glm::vec3(0.0f, 0.0f, 1.0f)));
    const glm::vec3 nd = Bullet::SafeNormalize(d);
    const float heading = glm::degrees(std::atan2(nd.y, nd.x));
    glm::vec3 goal = start + d;
    float progress = 0.0f;
    while (progress < 1.0f) {
        const float c = noiseCurve.Evaluate(progress);
        t = target.get();
        if (t) goal = ShooterRef::BellyOf(t);
        transform()->SetPosition(start + (goal - start) * glm::clamp(progress, 0.0f, 1.0f) +
                                 glm::vec3(c * side.x * nx, c * side.y * ny, c * nx));
        transform()->SetLocalEulerAngles({-25.0f, 0.0f, heading - 90.0f});
        // A target dead (or gone) before contact: the missile goes off where it is.
        if (!t || t->IsDestroyRequested() || t->hp() < 1) {
            EmitDestroyEffect(root.bulletDestroy, transform()->position(), false);
            AudioAssistant::PlaySound(kExplosionSound);
            Kill();
            co_return;
        }
        progress += engine::Time::deltaTime() * speed;
        co_yield nullptr;
    }
}

void I_Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    // isHit lets one contact count, even when more are reported before the item is gone.
    if (isHit || !root.IsOpponent(unit)) return;
    isHit = true;
    OnHit(unit);
    EmitDestroyEffect(root.bulletDestroy, transform()->position(), true);
    AudioAssistant::PlaySound(kExplosionSound);
    Kill();
}
