#pragma once
// The beam: it stays where it was placed, casts a ray of 10 units for the nearest unit of the other
// side, strikes it once every third of its duration (sooner again when the strike overkilled), turns
// towards the nearest living enemy while nothing is in its path, and ends with its duration or its
// shooter's death.
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/physics/RaycastHit2D.h"
#include "framework/Item.h"
#include "framework/LifeRef.h"
#include "units/bullets/ShooterRef.h"

namespace engine {
class LineRenderer;
class Transform;
}  // namespace engine
class MainCharacter;

class LaserLineRender : public Zarnet::Item {
public:
    static constexpr float kRange = 10.0f;
    static constexpr float kEmptyLength = 20.0f;
    // After a strike that left its unit below 0, the next unit is struck this soon.
    static constexpr float kOverkillPause = 0.15f;

    // Template data: the visible beam (two points) and how fast it turns, in degrees per second.
    engine::LineRenderer* lineRenderer = nullptr;
    float turnSpeed = 10.0f;

    ShooterRef root;
    glm::vec3 dir{0.0f};  // in the beam object's own frame
    int dmg = 0;
    float duration = 0.0f;
    float hitCoolDown = 0.0f;
    engine::Ref<engine::Transform> boneTay;

    void Awake() override;
    void Fire(MainCharacter* _root, engine::Transform* _boneTay, glm::vec3 _dir, int _dmg, float _duration);
    // The living unit of the other side nearest to the beam, held or not; the first listed among
    // equals.
    MainCharacter* GetTarget() const;

    // Seconds until the next strike may land.
    float tickTimer() const { return tick_; }

private:
    engine::Routine Beam();
    // Strikes the first unit in the beam; true when the strike left it below 0.
    bool Strike(MainCharacter* unit, const glm::vec3& beamDir);
    void TurnTowards(const MainCharacter* enemy);
    void ShowLine(const glm::vec3& from, const glm::vec3& to);
    void End();

    float tick_ = 0.0f;
    // Once the charge has ended by itself its pool may hand it to someone else: only its life with
    // this beam counts.
    Kestor::GameCore::LifeRef<Zarnet::Item> chargeFx_;
    glm::quat templateRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    engine::Coroutine beam_;
    // The beam's ray hits, kept with the pooled laser so each frame and each later beam reuses the room.
    std::vector<engine::RaycastHit2D> hits_;
};
