#pragma once
// Base of the 3D colliders. They take part only in ray casts (Physics::Raycast): board cells and
// the ground under the board. Disabled colliders and those on inactive objects are not hit.
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/CameraMath.h"
#include "engine/core/Component.h"

namespace engine {

class Collider : public Component {
public:
    Collider();
    ~Collider() override;
    bool WantsUpdates() const override { return false; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool v) { isTrigger_ = v; }

    struct Hit {
        float distance;
        glm::vec3 point;
        glm::vec3 normal;  // unit length, facing the ray
    };
    // The ray's first entry into the shape within maxDistance; none when the ray starts inside.
    virtual std::optional<Hit> Intersect(const Ray& ray, float maxDistance) const = 0;

    // Every collider alive, enabled or not.
    static const std::vector<Collider*>& all();

private:
    bool isTrigger_ = false;
};

}  // namespace engine
