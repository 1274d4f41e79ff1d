/*
 * Carries the result of a 3D ray cast; a default one has no collider and tests false.
 */
#pragma once
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Ref<Collider> collider;
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};
    // In world units, since Physics normalises the direction before testing.
    float distance = 0.0f;

    explicit operator bool() const { return static_cast<bool>(collider); }
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
