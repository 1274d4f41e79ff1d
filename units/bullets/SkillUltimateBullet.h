#pragma once
// The ultimate's shot: dropped from high above its target, it falls along its direction by a
// curve-given step per frame while it grows to its full size, strikes every unit of the other side
// it touches, and ends 0.8 s after it has come down to its target's height.
#include "engine/anim/AnimationCurve.h"
#include "units/bullets/Bullet.h"

namespace engine {
struct WaitForSeconds;
}

class SkillUltimateBullet : public Bullet {
public:
    // Template data.
    float scaleSpeed = 1.0f;  // scale units per second of game time
    float scaleMax = 1.0f;    // the final uniform scale
    // Distance moved per frame, by the seconds since launch.
    engine::AnimationCurve velocity = engine::AnimationCurve::Constant(0.0f, 1.0f, 0.5f);

    HitReport onHit;
    // The fall is over.
    bool hit = false;

    SkillUltimateBullet();

    void Initialize() override;
    void Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit = {},
              std::function<void()> _OnDespawn = {}, MainCharacter* _target = nullptr) override;
    engine::Routine Move(glm::vec3 dir) override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Tweens the object's uniform scale to endValue.
    void Scale(float endValue, float duration);

    // The vertical gap below which the fall counts as arrived.
    static constexpr float kArrived = 0.1f;
    static constexpr float kLinger = 0.8f;

protected:
    bool EndsByItself() const override { return true; }

private:
    const engine::WaitForSeconds* waitDestroy = nullptr;
};
