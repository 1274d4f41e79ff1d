/*
 * Keeps a list of cameras in the current world, picks the main one and the draw order from it, and
 * hands each camera's settings to the projection functions in namespace camera. The constructor
 * and destructor add and remove a raw pointer, so the list owns nothing. Lookups filter the list
 * on each call, so a change of tag, depth or enabled state counts at once. Conversions gather
 * their parameters anew, so they follow the current transform and screen size.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

struct Cameras {
    std::vector<Camera*> all;
};

std::vector<Camera*>& Registry() {
    return World::Current().Get<Cameras>().all;
}

}  // namespace

Camera::Camera() {
    Registry().push_back(this);
    RenderSystem::Install();
}

Camera::~Camera() {
    std::erase(Registry(), this);
}

Camera* Camera::main() {
    Camera* best = nullptr;
    for (Camera* c : Registry()) {
        // The object is tested first, so a camera without one is skipped before its state and tag
        // are asked for.
        if (!c->gameObject() || !c->isActiveAndEnabled() || !c->CompareTag("MainCamera")) continue;
        if (!best || c->creationIndex() < best->creationIndex()) best = c;
    }
    return best;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (Camera* c : Registry())
        if (c->gameObject() && c->isActiveAndEnabled()) out.push_back(c);
    std::sort(out.begin(), out.end(), [](const Camera* a, const Camera* b) {
        // The creation index settles equal depths, which std::sort alone would leave in no fixed
        // order: depths 1, 0, 0 with indices 3, 7, 5 draw as 5, 7, 3.
        if (a->depth() != b->depth()) return a->depth() < b->depth();
        return a->creationIndex() < b->creationIndex();
    });
    return out;
}

int Camera::pixelWidth() const {
    return Screen::width();
}
int Camera::pixelHeight() const {
    return Screen::height();
}
float Camera::aspect() const {
    // A 540 by 1170 screen gives about 0.46; a height of zero gives 1 instead of a division by
    // zero.
    return pixelHeight() > 0 ? static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight()) : 1.0f;
}

CameraParams Camera::params() const {
    CameraParams p;
    // Without a transform the pose keeps the defaults of CameraParams.
    if (Transform* t = transform()) {
        p.position = t->position();
        p.rotation = t->rotation();
    }
    p.orthographic = orthographic_;
    p.orthographicSize = orthographicSize_;
    p.fieldOfView = fieldOfView_;
    p.nearClip = near_;
    p.farClip = far_;
    p.pixelWidth = pixelWidth();
    p.pixelHeight = pixelHeight();
    return p;
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    return camera::WorldToScreenPoint(params(), world);
}
glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return camera::ScreenToWorldPoint(params(), screen);
}
glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    return camera::WorldToViewportPoint(params(), world);
}
glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    return camera::ViewportToWorldPoint(params(), viewport);
}
Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    return camera::ScreenPointToRay(params(), screen);
}
Ray Camera::ViewportPointToRay(const glm::vec2& viewport) const {
    return camera::ViewportPointToRay(params(), viewport);
}

}  // namespace engine
