/*
 * Shared behaviour of drawable interface elements: the drawn colour, the search for their canvas,
 * the pointer test and the way from local points to pixels. A point goes through the transform
 * into world space and then through UiDrawContext::ToScreen, and the quad and scale helpers both
 * rest on that chain. Animated colour channels end in the virtual SetColor, so an override
 * receives them too.
 */
#include "engine/ui/Graphic.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

bool SetColorChannel(Color& c, std::string_view property, float value) {
    float* channel = property == "color.r"   ? &c.r
                     : property == "color.g" ? &c.g
                     : property == "color.b" ? &c.b
                     : property == "color.a" ? &c.a
                                             : nullptr;
    if (!channel) return false;
    *channel = value;
    return true;
}

glm::vec3 UiDrawContext::ToScreen(const glm::vec3& world) const {
    return RectTransformUtility::WorldToScreenPoint(camera, world);
}

void Graphic::Awake() {
    if (RectTransform* rt = rectTransform()) rt->SyncWithParent();
}

bool Graphic::SetAnimatedProperty(std::string_view property, float value) {
    // The change is made on a copy, so an unknown property name leaves the colour untouched.
    Color c = color_;
    if (!SetColorChannel(c, property, value)) return false;
    SetColor(c);
    return true;
}

Color Graphic::DrawColor(float groupAlpha) const {
    Color c = color_ * tint_;
    c.a *= groupAlpha;
    return c;
}

RectTransform* Graphic::rectTransform() const {
    return RectTransform::Of(transform());
}

Canvas* Graphic::canvas() const {
    for (Transform* t = transform(); t; t = t->parent()) {
        // A disabled canvas does not end the search; the walk goes on to the ancestors.
        auto* c = t->gameObject()->GetComponent<Canvas>();
        if (c && c->enabled()) return c;
    }
    return nullptr;
}

bool Graphic::Raycast(glm::vec2 screen, const Camera* camera) const {
    const RectTransform* rt = rectTransform();
    return rt && RectTransformUtility::RectangleContainsScreenPoint(rt, screen, camera);
}

glm::vec3 Graphic::ScreenPoint(const UiDrawContext& ctx, glm::vec2 local) const {
    return ctx.ToScreen(transform()->TransformPoint({local.x, local.y, 0.0f}));
}

std::array<glm::vec3, 4> Graphic::ScreenQuad(const UiDrawContext& ctx, glm::vec2 min, glm::vec2 max) const {
    return {ScreenPoint(ctx, min), ScreenPoint(ctx, {max.x, min.y}), ScreenPoint(ctx, max),
            ScreenPoint(ctx, {min.x, max.y})};
}

// Maps the local points (0,0) and (0,1) to the screen and takes their distance, leaving depth out.
// Without a camera, a world scale of 2 gives 2 pixels per unit.
float Graphic::ScreenScale(const UiDrawContext& ctx) const {
    const Transform* t = transform();
    const glm::vec3 a = ctx.ToScreen(t->TransformPoint({0.0f, 0.0f, 0.0f}));
    const glm::vec3 b = ctx.ToScreen(t->TransformPoint({0.0f, 1.0f, 0.0f}));
    return glm::length(glm::vec2(b - a));
}

}  // namespace engine
