/*
 * Intersects a ray with a flat rectangle by moving the ray into local space, where the plane has a
 * constant y.
 */
#include "engine/physics/PlaneCollider.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/core/Transform.h"

namespace engine {

std::optional<Collider::Hit> PlaneCollider::Intersect(const Ray& ray, float maxDistance) const {
    Transform* t = transform();
    if (!t) return std::nullopt;
    const glm::mat4 toLocal = t->worldToLocalMatrix();
    const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f));
    // The local direction is not normalised again, so dist means the same along the local and the
    // world ray.
    const glm::vec3 d(toLocal * glm::vec4(ray.direction, 0.0f));
    // A ray parallel to the plane would divide by zero.
    if (std::abs(d.y) < 1e-12f) return std::nullopt;
    const float dist = (center_.y - o.y) / d.y;
    if (dist < 0.0f || dist > maxDistance) return std::nullopt;
    const glm::vec3 p = o + d * dist;
    if (size_.x > 0 && std::abs(p.x - center_.x) > size_.x * 0.5f) return std::nullopt;
    if (size_.y > 0 && std::abs(p.z - center_.z) > size_.y * 0.5f) return std::nullopt;

    // Normals transform by the inverse transpose; toLocal is already the inverse, so transposing
    // it is enough.
    glm::vec3 n = glm::normalize(glm::transpose(glm::mat3(toLocal)) * glm::vec3(0, 1, 0));
    if (glm::dot(n, ray.direction) > 0) n = -n;
    return Hit{dist, ray.GetPoint(dist), n};
}

}  // namespace engine
