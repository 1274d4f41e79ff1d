#pragma once
// Screen points against rect transforms. A null camera means the rect's world space is screen
// pixels (an overlay canvas); otherwise the camera projects it.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
public:
    static glm::vec3 WorldToScreenPoint(const Camera* camera, const glm::vec3& world);
    // Where the screen point's ray meets the rect's plane; false when it misses the plane.
    static bool ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                   const Camera* camera, glm::vec3& world);
    // The same point in the rect's local space (origin at its pivot).
    static bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                   const Camera* camera, glm::vec2& local);
    static bool RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                             const Camera* camera);
};

}  // namespace engine
