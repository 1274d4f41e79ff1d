#pragma once
// The gunner's main shot: it rises straight up and, on the first enemy it meets, bursts into
// fragments fanned out around its line of fire, each with an equal share of its damage.
#include <vector>

#include <glm/vec3.hpp>

#include "units/skills/SkillItem.h"

class GUN_Bullet : public SkillItem {
public:
    static constexpr float kRise = 20.0f;
    static constexpr float kRiseTime = 2.0f;

    // Template data; at least 2.
    int bulletNumbers = 5;

    int dmg = 0;
    glm::vec3 dir{0.0f};

    // _dir is the point aimed at.
    void Shoot(int _dmg, glm::vec3 _dir);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // The fragments' turns in degrees: h = n / 2 of them at +90/h, ..., +90, then the rest at 0,
    // -90/h, ...; and the share of each.
    static std::vector<float> SpreadAngles(int n);
    static int SpreadDamage(int dmg, int n) { return n > 0 ? dmg / n : 0; }

private:
    bool burst_ = false;
};
