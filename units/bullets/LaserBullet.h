#pragma once
// A beam segment that deals its damage to the units it touches again and again until its duration
// has run out; a unit that has left it is struck no more. Kept for its templates; no attack fires
// it.
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/Item.h"
#include "units/bullets/ShooterRef.h"

class MainCharacter;

class LaserBullet : public Zarnet::Item {
public:
    float distance = 0.0f;  // not used
    float hitCoolDown = 0.0f;
    int dmg = 0;
    float duration = 0.0f;
    glm::vec3 direction{0.0f};
    ShooterRef root;

    virtual void Fire(MainCharacter* _root, glm::vec3 dir, int _dmg, float _duration);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    void OnTriggerExit2D(engine::Collider2D* other) override;

private:
    std::vector<engine::Ref<MainCharacter>> touching_;
    float countdown_ = 0.0f;
    bool fired_ = false;
};
