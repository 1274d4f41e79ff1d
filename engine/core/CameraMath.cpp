#include "engine/core/CameraMath.h"

#include <algorithm>
#include <cmath>

namespace engine::camera {
namespace {

// Half the view's extent at distance 1 (perspective) or its fixed half extent (orthographic).
glm::vec2 HalfExtent(const CameraParams& cam) {
    const float halfHeight =
        cam.orthographic ? cam.orthographicSize : std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    return {halfHeight * Aspect(cam), halfHeight};
}

// A point exactly on the camera plane has no projection; nudge it so callers get a far-off
// point rather than infinities or NaN.
float SafeDepth(float z) {
    constexpr float kMin = 1e-6f;
    if (std::fabs(z) >= kMin) return z;
    return z < 0.0f ? -kMin : kMin;
}

}  // namespace

glm::vec3 Forward(const CameraParams& cam) {
    return cam.rotation * glm::vec3(0.0f, 0.0f, 1.0f);
}
glm::vec3 Up(const CameraParams& cam) {
    return cam.rotation * glm::vec3(0.0f, 1.0f, 0.0f);
}
glm::vec3 Right(const CameraParams& cam) {
    return cam.rotation * glm::vec3(1.0f, 0.0f, 0.0f);
}

float Aspect(const CameraParams& cam) {
    return static_cast<float>(std::max(cam.pixelWidth, 1)) / static_cast<float>(std::max(cam.pixelHeight, 1));
}

glm::vec3 WorldToCameraPoint(const CameraParams& cam, const glm::vec3& world) {
    return glm::conjugate(cam.rotation) * (world - cam.position);
}

glm::vec3 WorldToViewportPoint(const CameraParams& cam, const glm::vec3& world) {
    const glm::vec3 p = WorldToCameraPoint(cam, world);
    const glm::vec2 half = HalfExtent(cam);
    // Behind a perspective camera the division by a negative depth mirrors the point through the centre.
    const float scale = cam.orthographic ? 1.0f : SafeDepth(p.z);
    return {0.5f + 0.5f * p.x / (half.x * scale), 0.5f + 0.5f * p.y / (half.y * scale), p.z};
}

glm::vec3 ViewportToWorldPoint(const CameraParams& cam, const glm::vec3& viewport) {
    const glm::vec2 half = HalfExtent(cam);
    const float scale = cam.orthographic ? 1.0f : viewport.z;
    const glm::vec3 p((viewport.x * 2.0f - 1.0f) * half.x * scale,
                      (viewport.y * 2.0f - 1.0f) * half.y * scale, viewport.z);
    return cam.position + cam.rotation * p;
}

glm::vec3 WorldToScreenPoint(const CameraParams& cam, const glm::vec3& world) {
    const glm::vec3 v = WorldToViewportPoint(cam, world);
    return {v.x * static_cast<float>(cam.pixelWidth), v.y * static_cast<float>(cam.pixelHeight), v.z};
}

glm::vec3 ScreenToWorldPoint(const CameraParams& cam, const glm::vec3& screen) {
    const float w = static_cast<float>(std::max(cam.pixelWidth, 1));
    const float h = static_cast<float>(std::max(cam.pixelHeight, 1));
    return ViewportToWorldPoint(cam, {screen.x / w, screen.y / h, screen.z});
}

Ray ViewportPointToRay(const CameraParams& cam, const glm::vec2& viewport) {
    Ray ray;
    if (cam.orthographic) {
        ray.origin = ViewportToWorldPoint(cam, {viewport.x, viewport.y, cam.nearClip});
        ray.direction = Forward(cam);
        return ray;
    }
    // Aim through the plane at distance 1 so a zero near clip still gives a direction.
    const glm::vec3 through = ViewportToWorldPoint(cam, {viewport.x, viewport.y, 1.0f});
    ray.direction = glm::normalize(through - cam.position);
    ray.origin = ViewportToWorldPoint(cam, {viewport.x, viewport.y, cam.nearClip});
    return ray;
}

Ray ScreenPointToRay(const CameraParams& cam, const glm::vec2& screen) {
    const float w = static_cast<float>(std::max(cam.pixelWidth, 1));
    const float h = static_cast<float>(std::max(cam.pixelHeight, 1));
    return ViewportPointToRay(cam, {screen.x / w, screen.y / h});
}

}  // namespace engine::camera
