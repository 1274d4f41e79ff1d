#pragma once
// Axis-aligned box in world space (renderer bounds, cell sizes).
#include <glm/vec3.hpp>

namespace engine {

struct Bounds {
    glm::vec3 center{0.0f};
    glm::vec3 size{0.0f};

    Bounds() = default;
    Bounds(const glm::vec3& c, const glm::vec3& s) : center(c), size(s) {}
    static Bounds FromMinMax(const glm::vec3& min, const glm::vec3& max) {
        return {(min + max) * 0.5f, max - min};
    }

    glm::vec3 extents() const { return size * 0.5f; }
    glm::vec3 min() const { return center - extents(); }
    glm::vec3 max() const { return center + extents(); }
    bool Contains(const glm::vec3& p) const;
    // Grows the box to include p.
    void Encapsulate(const glm::vec3& p);
};

}  // namespace engine
