#pragma once
// The skeleton of an interface element under a canvas. It has a colour, can ignore the pointer,
// and usually animates in real time (unscaledTime on by construction), so it moves while the
// game's time stands.
#include <glm/glm.hpp>

#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonGraphic : public SkeletonComponent {
public:
    SkeletonGraphic() { unscaledTime = true; }
    glm::vec4 color{1, 1, 1, 1};
    bool raycastTarget = false;
};

}  // namespace engine
