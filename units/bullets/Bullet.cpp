/*
 * Flies a shot in a straight line until it meets an opponent of its shooter. Fire stores the
 * shooter, direction and callbacks and starts the Move routine; the trigger handler reports the
 * first hit, shows the destroy effect and ends the shot.
 */
#include "units/bullets/Bullet.h"

#include <cmath>
#include <utility>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "units/MainCharacter.h"
#include "units/bullets/ProjectileLife.h"

// A vector too short to have a direction becomes zero, not a division by almost nothing; a shot
// fired with it stays in place.
glm::vec3 Bullet::SafeNormalize(const glm::vec3& v) {
    const float len = glm::length(v);
    return len > 0.00001f ? v / len : glm::vec3(0.0f);
}

void Bullet::Initialize() {
    if (!EndsByItself()) EnsureLiveTime(*this);
    Item::Initialize();
}

void Bullet::Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit, std::function<void()> _OnDespawn,
                  MainCharacter* _target) {
    root.Take(_root);
    direction = SafeNormalize(dir);
    target = _target;
    OnHit = std::move(_OnHit);
    if (_OnDespawn) Keep(OnDespawnEvent.AddListener(std::move(_OnDespawn)));
    // A routine left over from an earlier Fire would move the shot a second time each frame.
    if (flight_) StopCoroutine(flight_);
    flight_ = StartCoroutine(Move(direction));
}

engine::Routine Bullet::Move(glm::vec3 dir) {
    isHit = false;
    // A direction of (0, 1) gives 90 degrees, which the correction below brings back to 0 for art
    // that already points up.
    float heading = glm::degrees(std::atan2(dir.y, dir.x));
    // U's art points up, every other shot's to the right.
    if (root.id == ItemID::U) heading -= 90.0f;
    transform()->SetRotation(engine::Transform::Euler({0.0f, 0.0f, heading}));
    while (true) {
        transform()->Translate(direction * speed * engine::Time::deltaTime());
        co_yield nullptr;
    }
}

void Bullet::OnEnable() {
    if (id != ItemID::LokiBullet) return;
    scale = 0.0f;
    transform()->SetLocalScale({0.1f, 0.1f, 1.0f});
}

void Bullet::Update() {
    // Growth is one unit of scale per second, so it takes about half a second. The check comes
    // before the step, so the last one may pass 0.5 slightly: 0.48 plus 0.05 ends at 0.53.
    if (id != ItemID::LokiBullet || scale >= 0.5f) return;
    scale += engine::Time::deltaTime();
    transform()->SetLocalScale({scale, scale, 0.0f});
}

void Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    if (isHit || !root.IsOpponent(unit)) return;
    // Set first: the report may kill the target, and whatever that sets off must find this shot spent.
    isHit = true;
    OnHit(unit);
    EmitDestroyEffect(root.bulletDestroy, transform()->position(), true);
    Kill();
}
