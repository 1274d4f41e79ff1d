#pragma once
// A view of the world. Its pose is its transform's; its pixel size is the screen's.
#include <vector>

#include "engine/core/CameraMath.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace engine {

class Camera : public Component {
public:
    Camera();
    ~Camera() override;
    bool WantsUpdates() const override { return false; }

    // The first active and enabled camera (creation order) whose object is tagged "MainCamera"; null if none.
    static Camera* main();
    // Active and enabled cameras in draw order: depth, then creation.
    static std::vector<Camera*> allCameras();

    bool orthographic() const { return orthographic_; }
    void SetOrthographic(bool v) { orthographic_ = v; }
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float v) { orthographicSize_ = v; }
    float fieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
    float nearClipPlane() const { return near_; }
    void SetNearClipPlane(float v) { near_ = v; }
    float farClipPlane() const { return far_; }
    void SetFarClipPlane(float v) { far_ = v; }
    const Color& backgroundColor() const { return background_; }
    void SetBackgroundColor(const Color& c) { background_ = c; }
    // Cameras with a lower depth draw first.
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Bit per object layer: renderers on other layers are not drawn by this camera.
    int cullingMask() const { return cullingMask_; }
    void SetCullingMask(int mask) { cullingMask_ = mask; }

    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    // The projection parameters of this frame (pose from the transform).
    CameraParams params() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    Ray ViewportPointToRay(const glm::vec2& viewport) const;

private:
    bool orthographic_ = true;
    float orthographicSize_ = 5.0f;
    float fieldOfView_ = 60.0f;
    float near_ = 0.3f;
    float far_ = 1000.0f;
    Color background_{0.19f, 0.30f, 0.47f, 1.0f};
    float depth_ = 0.0f;
    int cullingMask_ = ~0;
};

}  // namespace engine
