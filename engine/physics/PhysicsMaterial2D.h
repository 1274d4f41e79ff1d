#pragma once
// Surface of a 2D collider: friction and bounce. Of two touching surfaces, the bouncier one and the
// geometric mean of the frictions apply.
#include <string>

namespace engine {

struct PhysicsMaterial2D {
    std::string name;
    float friction = 0.4f;
    float bounciness = 0.0f;  // 1 keeps the full speed on a bounce
};

}  // namespace engine
