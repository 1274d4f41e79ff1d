#pragma once
// The GUN skill's gunner: it walks in along the bottom to the target's column, aims, fires one main
// shot straight up that bursts on the first enemy it meets, and walks off to the right.
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/Routine.h"
#include "units/skills/SkillItem.h"

namespace engine {
class SkeletonAnimation;
class Transform;
}  // namespace engine

class SkillGUN : public SkillItem {
public:
    // Into the aiming clip, the moment the shot leaves the muzzle.
    static constexpr float kShotAt = 0.725f;
    static constexpr float kEndX = 15.0f;

    // Template data.
    engine::SkeletonAnimation* anim = nullptr;
    engine::Transform* boneSung = nullptr;
    float animDuration = 1.0f;

    glm::vec3 firePos{0.0f};
    int dmg = 0;

    // Starts the walk in; returns how long the walk off takes.
    float SetData(int _dmg, glm::vec3 _firePos);
    // From the setup pose, looping.
    void PlayAnim(const std::string& name);

private:
    engine::Routine Run();
    float ClipLength(size_t index) const;
};
