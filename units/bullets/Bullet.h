#pragma once
// The straight shot: a pooled item that an attack task emits, places and fires. It flies at its
// speed along its direction, strikes the first unit of the other side that it touches, reports that
// unit to the firing task (which deals the damage), leaves the shooter's hit effect and goes back
// to its pool. A shot that touches nobody ends by its live time.
#include <functional>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "framework/Item.h"
#include "units/bullets/HitReport.h"
#include "units/bullets/ShooterRef.h"

class MainCharacter;

class Bullet : public Zarnet::Item {
public:
    // Template data: units per second of game time.
    float speed = 10.0f;

    ShooterRef root;
    // The unit aimed at, as handed to Fire; kept, not used in flight.
    engine::Ref<MainCharacter> target;
    HitReport OnHit;
    glm::vec3 direction{0.0f};
    bool isHit = false;
    // Grow-in counter of the LokiBullet kind.
    float scale = 0.0f;

    void Initialize() override;

    // Launches the shot; dir is normalised (a zero direction stays zero). The despawn report runs
    // once, at the shot's kill.
    virtual void Fire(MainCharacter* _root, glm::vec3 dir, HitReport _OnHit = {},
                      std::function<void()> _OnDespawn = {}, MainCharacter* _target = nullptr);
    // The flight routine; started by Fire.
    virtual engine::Routine Move(glm::vec3 dir);

    void OnEnable() override;
    void Update() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

    // Normalised, or zero when the length is at most 0.00001.
    static glm::vec3 SafeNormalize(const glm::vec3& v);

protected:
    // Kinds that end by themselves need no live time from their template.
    virtual bool EndsByItself() const { return false; }

    engine::Coroutine flight_;
};
