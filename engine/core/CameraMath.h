#pragma once
// Projection between world and screen for a camera, as plain functions of its parameters.
// Conventions: +Y up, a camera looks along its local +Z with +X to its right (left-handed);
// screen points are pixels from the bottom-left corner, and their z is the distance along the
// view axis (negative behind the camera).
#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

namespace engine {

struct CameraParams {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    bool orthographic = true;
    float orthographicSize = 5.0f;  // half the view height in world units
    float fieldOfView = 60.0f;      // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    int pixelWidth = 1080;
    int pixelHeight = 1920;
};

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length

    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

namespace camera {

glm::vec3 Forward(const CameraParams& cam);
glm::vec3 Up(const CameraParams& cam);
glm::vec3 Right(const CameraParams& cam);
float Aspect(const CameraParams& cam);

// World point in the camera's own frame (x right, y up, z forward).
glm::vec3 WorldToCameraPoint(const CameraParams& cam, const glm::vec3& world);

// Viewport: (0,0) bottom-left to (1,1) top-right; z as for screen points.
glm::vec3 WorldToViewportPoint(const CameraParams& cam, const glm::vec3& world);
glm::vec3 ViewportToWorldPoint(const CameraParams& cam, const glm::vec3& viewport);

glm::vec3 WorldToScreenPoint(const CameraParams& cam, const glm::vec3& world);
glm::vec3 ScreenToWorldPoint(const CameraParams& cam, const glm::vec3& screen);

// Starts on the near plane; perspective rays fan out from the camera, orthographic ones run along forward.
Ray ScreenPointToRay(const CameraParams& cam, const glm::vec2& screen);
Ray ViewportPointToRay(const CameraParams& cam, const glm::vec2& viewport);

}  // namespace camera
}  // namespace engine
