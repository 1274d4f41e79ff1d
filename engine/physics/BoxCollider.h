#pragma once
// A box in the object's local space (rotated and scaled with it).
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    const glm::vec3& center() const { return center_; }
    void SetCenter(const glm::vec3& c) { center_ = c; }
    const glm::vec3& size() const { return size_; }
    void SetSize(const glm::vec3& s) { size_ = s; }

    std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const override;

private:
    glm::vec3 center_{0.0f};
    glm::vec3 size_{1.0f};
};

}  // namespace engine
