#pragma once
// What a solid contact reports to OnCollisionEnter2D, from the receiving object's point of view.
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Collider2D;
class GameObject;
class Rigidbody2D;
class Transform;

struct ContactPoint2D {
    glm::vec2 point{0.0f};
    glm::vec2 normal{0.0f};  // from the other collider towards the receiving one
    float separation = 0.0f;
};

struct Collision2D {
    Ref<Collider2D> collider;       // the other object's collider
    Ref<Collider2D> otherCollider;  // the receiving object's own collider
    Ref<Rigidbody2D> rigidbody;     // the other's body, null for a static collider
    Ref<Rigidbody2D> otherRigidbody;
    glm::vec2 relativeVelocity{0.0f};  // the other's velocity minus the receiver's, before the contact
    std::vector<ContactPoint2D> contacts;

    int contactCount() const { return static_cast<int>(contacts.size()); }
    // The other object; null once it is gone.
    GameObject* gameObject() const;
    Transform* transform() const;
};

}  // namespace engine
