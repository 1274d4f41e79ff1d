/*
 * Keeps a list of the opponents now inside the trigger and strikes that whole list each time a
 * countdown runs out. The enter and exit handlers maintain the list, while Update spends the
 * duration and the countdown. Nothing is timed or struck until Fire has set both, because OnEnable
 * clears the fired flag.
 */
#include "units/bullets/LaserBullet.h"

#include <algorithm>
#include <cmath>

#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "units/MainCharacter.h"
#include "units/bullets/Bullet.h"

void LaserBullet::Fire(MainCharacter* _root, glm::vec3 dir, int _dmg, float _duration) {
    root.Take(_root);
    duration = _duration;
    // The 0.1 s taken off lets the third strike land before the end: a 3 s beam strikes at about
    // 0.9, 1.8 and 2.7 s.
    hitCoolDown = duration / 3.0f - 0.1f;
    direction = Bullet::SafeNormalize(dir);
    dmg = _dmg;
    transform()->SetLocalRotation(
        engine::Transform::Euler({0.0f, 0.0f, glm::degrees(std::atan2(direction.y, direction.x))}));
    countdown_ = hitCoolDown;
    fired_ = true;
}

void LaserBullet::OnEnable() {
    touching_.clear();
    fired_ = false;
}

void LaserBullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    if (!root.IsOpponent(unit)) return;
    // A unit is listed once, so entering with a second collider does not double its damage.
    if (std::find(touching_.begin(), touching_.end(), engine::Ref<MainCharacter>(unit)) == touching_.end())
        touching_.emplace_back(unit);
}

void LaserBullet::OnTriggerExit2D(engine::Collider2D* other) {
    MainCharacter* unit = ShooterRef::UnitOf(other);
    std::erase(touching_, engine::Ref<MainCharacter>(unit));
}

void LaserBullet::Update() {
    if (!fired_) return;
    const float dt = engine::Time::deltaTime();
    duration -= dt;
    countdown_ -= dt;
    if (countdown_ <= 0.0f) {
        countdown_ = hitCoolDown;
        std::erase_if(touching_, [](const engine::Ref<MainCharacter>& r) {
            MainCharacter* u = r.get();
            return !u || u->IsInState(Zarnet::BaseCharacter::State::Die);
        });
        // The loop runs over a copy, so it stays valid if a strike changes touching_.
        const auto struck = touching_;
        for (const auto& r : struck)
            if (MainCharacter* u = r.get())
                u->GetHit(root.get(), dmg, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
    }
    if (duration <= 0.0f) Kill();
}
