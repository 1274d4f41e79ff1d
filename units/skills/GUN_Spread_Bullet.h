#pragma once
// A fragment of the gunner's main shot: it flies straight on and hits the first enemy it meets,
// never the one the main shot hit.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "units/skills/SkillItem.h"

class GUN_Spread_Bullet : public SkillItem {
public:
    // Template data: units per second of game time.
    int speed = 20;

    int dmg = 0;
    glm::vec3 dir{0.0f};
    engine::Ref<MainCharacter> hitTarget;

    // _dir is a direction; one shorter than 0.00001 leaves the fragment where it is.
    void Shoot(int _dmg, glm::vec3 _dir, MainCharacter* _hitTarget);
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    bool flying_ = false;
    bool spent_ = false;
};
