/*
 * Carries screen points into a rect's plane and local space in steps that build on each other:
 * containment asks for the local point, which asks for the world point, and a miss passes up as
 * false with the output left unwritten.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

glm::vec3 RectTransformUtility::WorldToScreenPoint(const Camera* camera, const glm::vec3& world) {
    if (!camera) return {world.x, world.y, 0.0f};
    return camera->WorldToScreenPoint(world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec3& world) {
    if (!rect) return false;
    Ray ray;
    if (camera) {
        ray = camera->ScreenPointToRay(screen);
    } else {
        ray.origin = {screen.x, screen.y, 0.0f};
        ray.direction = {0.0f, 0.0f, 1.0f};
    }
    const glm::vec3 normal = rect->forward();
    const float facing = glm::dot(ray.direction, normal);
    if (std::fabs(facing) < 1e-6f) return false;  // the plane is seen edge-on
    // Distance along the ray to the plane through the rect's position. The normal's sign cancels
    // out, so the rect may face either way: for a plane at z 5 facing along z, the overlay ray
    // from z 0 gives t = 5.
    const float t = glm::dot(rect->position() - ray.origin, normal) / facing;
    // An overlay ray runs both ways; a camera sees only what lies in front of it.
    if (camera && t < 0.0f) return false;
    world = ray.GetPoint(t);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, glm::vec2 screen,
                                                              const Camera* camera, glm::vec2& local) {
    glm::vec3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screen, camera, world)) return false;
    local = glm::vec2(rect->InverseTransformPoint(world));
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, glm::vec2 screen,
                                                        const Camera* camera) {
    glm::vec2 local;
    // The local origin is the pivot, so a 100 wide rect with pivot 0.5 contains x = -50 but not x
    // = 50.
    return ScreenPointToLocalPointInRectangle(rect, screen, camera, local) && rect->rect().Contains(local);
}

}  // namespace engine
