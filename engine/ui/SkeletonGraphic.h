#pragma once
// The skeleton of an interface element under a canvas: hero pictures of the reward screens, the
// tutorial hand, animated buttons. It usually animates in real time (unscaledTime on by
// construction), so it moves while the game's time stands. It draws in canvas order through the
// graphic it adds to its object (SkeletonGraphicDrawer): one skeleton item per shown slot, in
// screen pixels, coloured by `color` under the canvas groups' alpha.
#include <string>

#include "engine/anim/IAnimatedProperties.h"
#include "engine/anim/IFadeTarget.h"
#include "engine/anim/SkeletonComponent.h"
#include "engine/render/Color.h"
#include "engine/ui/Graphic.h"

namespace engine {

// A fade tween drives the alpha of its colour (the tutorial hand fading in and out).
class SkeletonGraphic : public SkeletonComponent, public IFadeTarget, public IAnimatedProperties {
public:
    SkeletonGraphic() { unscaledTime = true; }
    void Awake() override;

    Color color = Color::white();
    // Off: the pointer passes through the picture.
    bool raycastTarget = false;
    // Canvas units per skeleton unit.
    float pixelsPerUnit = 100.0f;
    // The image the skeleton's atlas would be (a unit's one picture); empty: the attachments' names.
    std::string material;

    float GetAlpha() const override { return color.a; }
    void SetAlpha(float a) override { color.a = a; }
    // Clips animate "color.r" .. "color.a".
    bool SetAnimatedProperty(std::string_view property, float value) override;
};

// The interface side of a SkeletonGraphic on the same object: takes its place in the canvas's
// draw order and hit tests. Its own colour is not used.
class SkeletonGraphicDrawer : public Graphic {
public:
    bool Raycast(glm::vec2 screen, const Camera* camera) const override;
    void AppendDrawItems(const UiDrawContext& ctx, std::vector<DrawItem>& out) const override;

private:
    const SkeletonGraphic* Source() const;
};

}  // namespace engine
