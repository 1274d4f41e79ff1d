/*
 * Flies a shot in a straight line at constant speed and reports each opponent it touches without
 * stopping. Fire stores the shot's state and starts Move as a coroutine that has no exit of its
 * own, so the flight lasts until the object is killed.
 */
#include "units/bullets/W_Bullet.h"

#include <cmath>
#include <utility>

#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/ProjectileLife.h"

void W_Bullet::Initialize() {
    // Nothing it pierces stops it: its live time is its only end.
    EnsureLiveTime(*this);
    Item::Initialize();
}

void W_Bullet::Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit, std::function<void()> _OnDespawn,
                    MainCharacter* _target) {
    root.Take(_root);
    direction = Bullet::SafeNormalize(dir);
    target = _target;
    OnHit = std::move(_OnHit);
    if (_OnDespawn) Keep(OnDespawnEvent.AddListener(std::move(_OnDespawn)));
    // A flight still running from an earlier Fire would move the object a second time in each
    // frame, doubling its speed.
    if (flight_) StopCoroutine(flight_);
    flight_ = StartCoroutine(Move(direction));
}

engine::Routine W_Bullet::Move(glm::vec3 dir) {
    isHit = false;
    // A shot going up, (0, 1), gives 90 - 90 = 0 and stays unturned; one going right gives -90.
    // The angle is set once, while the loop reads the direction field afresh each frame.
    transform()->SetLocalRotation(
        engine::Transform::Euler({0.0f, 0.0f, glm::degrees(std::atan2(dir.y, dir.x)) - 90.0f}));
    while (true) {
        transform()->Translate(direction * speed * engine::Time::deltaTime());
        co_yield nullptr;
    }
}

void W_Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    if (!root.IsOpponent(unit)) return;
    OnHit(unit);
    EmitDestroyEffect(root.bulletDestroy, transform()->position(), true);
}
