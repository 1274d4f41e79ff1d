#pragma once
// Base of everything an interface draws: a colour, whether it catches the pointer, and the draw
// items it makes. Graphics draw in hierarchy order under their canvas (parents before children,
// siblings in order), so the last sibling is on top.
#include <array>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/anim/IFadeTarget.h"
#include "engine/core/Component.h"
#include "engine/render/Color.h"
#include "engine/render/DrawItem.h"

namespace engine {

class Camera;
class Canvas;
class RectTransform;

// What a graphic needs to turn its rect into screen pixels this frame.
struct UiDrawContext {
    const Camera* camera = nullptr;  // null: the canvas's world space is screen pixels
    float alpha = 1.0f;              // canvas-group alpha above the graphic

    glm::vec3 ToScreen(const glm::vec3& world) const;
};

// Writes one channel named "color.r" .. "color.a"; false for any other name.
bool SetColorChannel(Color& c, std::string_view property, float value);

// A fade tween drives its alpha; clips animate "color.r", "color.g", "color.b" and "color.a".
class Graphic : public Component, public IFadeTarget, public IAnimatedProperties {
public:
    bool WantsUpdates() const override { return false; }
    void Awake() override;

    const Color& color() const { return color_; }
    virtual void SetColor(const Color& c) { color_ = c; }
    float GetAlpha() const override { return color_.a; }
    void SetAlpha(float a) override { SetColor(color_.WithAlpha(a)); }
    bool SetAnimatedProperty(std::string_view property, float value) override;
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool v) { raycastTarget_ = v; }

    // Multiplied into the colour when drawn; selectables show their state through it.
    const Color& tint() const { return tint_; }
    void SetTint(const Color& c) { tint_ = c; }
    // Colour as drawn: colour x tint, alpha x canvas-group alpha.
    Color DrawColor(float groupAlpha) const;

    RectTransform* rectTransform() const;
    // The nearest enabled canvas on this object or above.
    Canvas* canvas() const;

    // True when the screen point lies on this graphic's rect (seen through the camera).
    virtual bool Raycast(glm::vec2 screen, const Camera* camera) const;
    // Appends this frame's items in screen pixels; the interface submitter sorts and labels them.
    virtual void AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const = 0;

protected:
    // Screen corners (bottom-left, bottom-right, top-right, top-left) of a local rectangle.
    std::array<glm::vec3, 4> ScreenQuad(const UiDrawContext& ctx, glm::vec2 min, glm::vec2 max) const;
    glm::vec3 ScreenPoint(const UiDrawContext& ctx, glm::vec2 local) const;
    // Screen pixels per local unit, measured along the rect's up axis.
    float ScreenScale(const UiDrawContext& ctx) const;

private:
    Color color_ = Color::white();
    Color tint_ = Color::white();
    bool raycastTarget_ = true;
};

}  // namespace engine
