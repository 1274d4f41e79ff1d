#pragma once
// A flat rectangle through center in the object's local xz plane, normal along local +y. A side
// of size 0 or less is unbounded. Hit from either face.
#include <glm/vec2.hpp>

#include "engine/physics/Collider.h"

namespace engine {

class PlaneCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    // Local x and z extent.
    const glm::vec2& size() const { return size_; }
    void SetSize(const glm::vec2& s) { size_ = s; }

    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec2 size_{0.0f};
};

}  // namespace engine
