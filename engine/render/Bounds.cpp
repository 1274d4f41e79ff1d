/*
 * Both methods work on the corners derived from center and size; points on a face count as inside.
 */
#include "engine/render/Bounds.h"

#include <glm/common.hpp>

namespace engine {

bool Bounds::Contains(const glm::vec3& p) const {
    const glm::vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.y >= lo.y && p.z >= lo.z && p.x <= hi.x && p.y <= hi.y && p.z <= hi.z;
}

// A default box is the point at the origin, which stays included: adding (2, 0, 0) gives center
// (1, 0, 0), size (2, 0, 0).
void Bounds::Encapsulate(const glm::vec3& p) {
    *this = FromMinMax(glm::min(min(), p), glm::max(max(), p));
}

}  // namespace engine
