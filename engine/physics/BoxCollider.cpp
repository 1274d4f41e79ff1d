#include "engine/physics/BoxCollider.h"

#include <cmath>

#include <glm/matrix.hpp>

#include "engine/core/Transform.h"

namespace engine {

std::optional<Collider::Hit> BoxCollider::Intersect(const Ray& ray, float maxDistance) const {
    Transform* t = transform();
    if (!t) return std::nullopt;
    // In local space the box is axis-aligned; the ray keeps its parameter, so t is a world distance.
    const glm::mat4 toLocal = t->worldToLocalMatrix();
    const glm::vec3 o(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 d(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = glm::abs(size_) * 0.5f;
    const glm::vec3 lo = center_ - half, hi = center_ + half;

    float tmin = -INFINITY, tmax = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(d[i]) < 1e-12f) {
            if (o[i] < lo[i] || o[i] > hi[i]) return std::nullopt;
            continue;
        }
        float t1 = (lo[i] - o[i]) / d[i], t2 = (hi[i] - o[i]) / d[i];
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // Behind the ray, starting inside, or too far.
    if (axis < 0 || tmin < 0.0f || tmin > maxDistance) return std::nullopt;

    glm::vec3 n(0.0f);
    n[axis] = d[axis] > 0 ? -1.0f : 1.0f;
    const glm::vec3 worldNormal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * n);
    return Hit{tmin, ray.GetPoint(tmin), worldNormal};
}

}  // namespace engine
