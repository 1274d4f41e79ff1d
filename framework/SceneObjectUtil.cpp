#include "framework/SceneObjectUtil.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

namespace {

// Puts the marker's pivot under a screen point. On an overlay canvas world units are pixels, so
// the point is the position itself; on a camera canvas it is found on the canvas plane.
void Place(engine::RectTransform* rect, const engine::Canvas* canvas, float x, float y, float z) {
    if (!canvas->eventCamera()) {
        rect->SetPosition({x, y, z});
        return;
    }
    glm::vec3 world;
    if (canvas->ScreenToWorldPoint({x, y}, world)) rect->SetPosition(world);
}

void Resize(engine::RectTransform* rect, glm::vec2 size) {
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Horizontal, size.x);
    rect->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, size.y);
}

glm::vec2 ReferenceResolution(const engine::Canvas* canvas) {
    const engine::Canvas* root = canvas->rootCanvas();
    if (auto* scaler = root->GetComponent<engine::CanvasScaler>()) return scaler->referenceResolution();
    if (const engine::RectTransform* rt = root->rectTransform()) return rt->size();
    return {static_cast<float>(engine::Screen::width()), static_cast<float>(engine::Screen::height())};
}

}  // namespace

void SceneObjectUtil::SetCanvasPos(engine::Transform* transform, const glm::vec3& offset,
                                   const engine::Camera* gameCamera, const engine::Canvas* parentCanvas,
                                   engine::RectTransform* targetRect, bool& parentOnScreen) {
    parentOnScreen = false;
    if (!transform || !gameCamera || !parentCanvas || !targetRect) {
        engine::Debug::LogError("SceneObjectUtil.SetCanvasPos: missing transform, camera, canvas or marker");
        return;
    }
    targetRect->SetLocalScale({1.0f, 1.0f, 1.0f});
    const glm::vec2 size = targetRect->size();
    const float w = size.x, h = size.y;

    glm::vec3 p = gameCamera->WorldToScreenPoint(transform->position() + offset);
    p.z = std::min(p.z, 1.0f);

    const float f = parentCanvas->scaleFactor();
    const float W = static_cast<float>(engine::Screen::width());
    const float H = static_cast<float>(engine::Screen::height());
    // The bounds mix canvas units and pixels; kept as the game has always placed its markers.
    if (p.z > 0.0f && p.x / f > w / 2 && p.x < 22 - 0.024f * W + W - w / 2 && p.y / f > h / 2 &&
        p.y < H - h / 2) {
        parentOnScreen = true;
        Place(targetRect, parentCanvas, p.x, p.y, p.z);
        Resize(targetRect, size);
        return;
    }

    const float cx = W / 2, cy = H / 2;
    // Behind the camera the projection mirrors the point through the screen centre; mirror it
    // back so the marker points the way the object lies.
    if (p.z < 0.0f) {
        p.x = W - p.x;
        p.y = H - p.y;
    }
    const float t = std::atan2(p.y - cy, p.x - cx) - std::numbers::pi_v<float> / 2;
    const float cot = std::cos(t) / std::sin(t);
    const glm::vec2 ref = ReferenceResolution(parentCanvas);
    float by = cy * (0.999f - h / ref.y);
    if (std::cos(t) > 0.0f) by = -by;
    const float bx = cx * (0.999f - w / ref.x);
    float u = by / cot;
    if (std::isnan(u)) u = 0.0f;

    const float x = cx + std::clamp(u, -bx, bx);
    const float y = cy + (u > bx ? cot * -bx : u < -bx ? cot * bx : -by);
    Place(targetRect, parentCanvas, x, y, 0.0f);
    Resize(targetRect, size);
}
