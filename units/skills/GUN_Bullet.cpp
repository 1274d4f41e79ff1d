/*
 * Turns one hit into a fan of smaller ones. Shoot stores the damage and the line of fire and
 * leaves the climb to a tween; the first enemy contact then deals the full damage, emits the
 * fragments at that spot and kills the shot. The object must be placed before Shoot, which
 * measures the line of fire from its current position.
 */
#include "units/skills/GUN_Bullet.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/trigonometric.hpp>

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "framework/AudioAssistant.h"
#include "units/EmitItem.h"
#include "units/MainCharacter.h"
#include "units/skills/GUN_Spread_Bullet.h"

std::vector<float> GUN_Bullet::SpreadAngles(int n) {
    std::vector<float> out;
    if (n < 2) n = 2;
    const int h = n / 2;
    // With n = 5, h is 2 and the step 45, which gives 45, 90, 0, -45, -90.
    const float step = 90.0f / static_cast<float>(h);
    for (int i = 1; i <= h; ++i) out.push_back(step * static_cast<float>(i));
    for (int i = 0; i < n - h; ++i) out.push_back(-step * static_cast<float>(i));
    return out;
}

void GUN_Bullet::Shoot(int _dmg, glm::vec3 _dir) {
    burst_ = false;
    dmg = _dmg;
    dir = _dir - transform()->position();
    engine::Tween::DOMoveY(transform(), _dir.y + kRise, kRiseTime);
}

void GUN_Bullet::OnTriggerEnter2D(engine::Collider2D* other) {
    MainCharacter* enemy = EnemyOf(other);
    if (burst_ || !enemy) return;
    // Spent before the hit: a death it causes may set off more contacts this frame.
    burst_ = true;
    const engine::Ref<MainCharacter> hitTarget(enemy);
    HitEnemy(enemy, dmg);
    AudioAssistant::PlaySound("GUN_Hit");
    const std::vector<float> angles = SpreadAngles(bulletNumbers);
    // Integer division drops the remainder: 52 over 5 fragments is 10 each.
    const int share = SpreadDamage(dmg, static_cast<int>(angles.size()));
    const glm::vec3 at = transform()->position();
    for (float angle : angles) {
        auto* fragment = dynamic_cast<GUN_Spread_Bullet*>(EmitItem(ItemID::GUN_Spread_Bullet));
        if (!fragment) break;
        fragment->transform()->SetPosition(at);
        const glm::quat turn = glm::angleAxis(glm::radians(angle), glm::vec3(0.0f, 0.0f, 1.0f));
        fragment->Shoot(share, turn * dir, hitTarget.get());
    }
    Kill();
}
