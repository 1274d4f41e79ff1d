/*
 * Casts a ray by testing every eligible collider in turn, with no spatial index, and sorting what
 * was hit. Raycast runs the full search and takes the first result.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    const float len = glm::length(ray.direction);
    // Written as a negated test so that a NaN length is rejected along with zero.
    if (!(len > 0.0f) || std::isnan(maxDistance) || maxDistance < 0.0f) return hits;
    // With a unit direction, the ray parameter the colliders return is a world distance.
    const Ray unit{ray.origin, ray.direction / len};
    // Sorts a copy, leaving the shared registry in its own order.
    std::vector<Collider*> order(Collider::all().begin(), Collider::all().end());
    std::sort(order.begin(), order.end(),
              [](const Collider* a, const Collider* b) { return a->creationIndex() < b->creationIndex(); });
    for (Collider* c : order) {
        if (!c->gameObject() || !c->isActiveAndEnabled() || c->gameObject()->IsDestroyRequested()) continue;
        if (!LayerMask::Contains(layerMask, c->gameObject()->layer())) continue;
        if (auto h = c->Intersect(unit, maxDistance)) hits.push_back({c, h->point, h->normal, h->distance});
    }
    // A stable sort keeps creation order among equal distances.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const RaycastHit& a, const RaycastHit& b) { return a.distance < b.distance; });
    return hits;
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    auto hits = RaycastAll(ray, maxDistance, layerMask);
    // On a miss the caller's hit is left as it was.
    if (hits.empty()) return false;
    hit = hits.front();
    return true;
}

}  // namespace engine
