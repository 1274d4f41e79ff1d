#pragma once
// The homing missile: it flies from where it was placed to its target's belly bone along a path
// bent sideways by a noise curve, follows the target as it moves, and explodes where it is when
// the target dies first. It strikes the first unit of the other side that it touches.
#include <glm/vec2.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Item.h"
#include "units/bullets/HitReport.h"
#include "units/bullets/ShooterRef.h"

class MainCharacter;

class I_Bullet : public Zarnet::Item {
public:
    // Template data: the sideways factor by flight progress in [0, 1], and the progress per
    // second (a whole flight lasts 1 / speed seconds).
    engine::AnimationCurve noiseCurve = engine::AnimationCurve::EaseInOut(0.0f, 0.0f, 1.0f, 0.0f);
    float speed = 1.0f;
    glm::vec2 MinNoise{-3.5f, -0.25f};
    glm::vec2 MaxNoise{3.0f, 1.0f};

    HitReport OnHit;
    ShooterRef root;
    engine::Ref<MainCharacter> target;
    bool isHit = false;

    void Initialize() override;
    void Fire(MainCharacter* _root, MainCharacter* _target, HitReport _OnHit);
    engine::Routine Move();
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    static constexpr const char* kExplosionSound = "RocketExplosion";

private:
    engine::Coroutine flight_;
};
