/*
 * Moves in Update rather than by a tween, from Shoot until its first valid contact or the end of
 * its live time.
 */
#include "units/skills/GUN_Spread_Bullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/MainCharacter.h"

void GUN_Spread_Bullet::Shoot(int _dmg, glm::vec3 _dir, MainCharacter* _hitTarget) {
    dmg = _dmg;
    // Unit length makes speed alone set the pace, however far the aim was; normalizing a zero
    // vector would give NaN.
    dir = glm::length(_dir) < 0.00001f ? glm::vec3(0.0f) : glm::normalize(_dir);
    hitTarget = _hitTarget;
    flying_ = true;
    spent_ = false;
}

void GUN_Spread_Bullet::Update() {
    if (!flying_ || killed()) return;
    transform()->SetPosition(transform()->position() +
                             dir * static_cast<float>(speed) * engine::Time::deltaTime());
}

void GUN_Spread_Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* enemy = EnemyOf(other);
    // The fragment starts at the burst, close to the unit already hit, so touching that one must
    // not spend it.
    if (spent_ || !enemy || enemy == hitTarget.get()) return;
    spent_ = true;
    flying_ = false;
    HitEnemy(enemy, dmg);
    AudioAssistant::PlaySound("GUN_Hit");
    Kill();
}
