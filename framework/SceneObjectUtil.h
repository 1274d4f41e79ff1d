#pragma once
// Places an interface marker over a world object: where the object shows on screen, or, when it
// is off screen or behind the camera, on the screen border in the object's direction.
#include <glm/vec3.hpp>

namespace engine {
class Camera;
class Canvas;
class RectTransform;
class Transform;
}  // namespace engine

class SceneObjectUtil {
public:
    // parentOnScreen tells whether the object (plus offset) is on screen. An absent argument logs
    // an error and leaves the marker where it is (parentOnScreen false).
    static void SetCanvasPos(engine::Transform* transform, const glm::vec3& offset,
                             const engine::Camera* gameCamera, const engine::Canvas* parentCanvas,
                             engine::RectTransform* targetRect, bool& parentOnScreen);
};
