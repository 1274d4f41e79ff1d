#pragma once
// The piercing shot: it flies straight on through every unit of the other side that it touches,
// reporting each and leaving the hit effect on each, until its live time ends.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Item.h"
#include "units/bullets/HitReport.h"
#include "units/bullets/ShooterRef.h"

class MainCharacter;

class W_Bullet : public Zarnet::Item {
public:
    float speed = 10.0f;  // template data
    ShooterRef root;
    engine::Ref<MainCharacter> target;
    HitReport OnHit;
    glm::vec3 direction{0.0f};
    bool isHit = false;

    void Initialize() override;
    virtual void Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit = {},
                      std::function<void()> _OnDespawn = {}, MainCharacter* _target = nullptr);
    virtual engine::Routine Move(glm::vec3 dir);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Coroutine flight_;
};
