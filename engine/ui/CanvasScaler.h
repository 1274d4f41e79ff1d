#pragma once
// Sets its root canvas's scale factor from the screen: a constant factor, or one derived from a
// reference resolution. Matching width or height blends in log space, so a screen twice as wide
// and half as high at match 0.5 keeps a factor of 1.
#include <glm/vec2.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

class CanvasScaler : public Component {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

    bool WantsUpdates() const override { return false; }
    void OnEnable() override { Apply(); }

    ScaleMode uiScaleMode() const { return scaleMode_; }
    void SetUiScaleMode(ScaleMode m);
    float scaleFactor() const { return constantScale_; }  // ConstantPixelSize
    void SetScaleFactor(float f);
    const glm::vec2& referenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 r);
    ScreenMatchMode screenMatchMode() const { return matchMode_; }
    void SetScreenMatchMode(ScreenMatchMode m);
    float matchWidthOrHeight() const { return match_; }
    // 0 matches the width, 1 the height; clamped to [0, 1].
    void SetMatchWidthOrHeight(float m);

    // The factor for a screen of this size.
    float ComputeScaleFactor(glm::vec2 screen) const;
    // Sets the canvas's factor for the current screen (the canvas update pass calls it too).
    void Apply();

private:
    ScaleMode scaleMode_ = ScaleMode::ConstantPixelSize;
    float constantScale_ = 1.0f;
    glm::vec2 reference_{800.0f, 600.0f};
    ScreenMatchMode matchMode_ = ScreenMatchMode::MatchWidthOrHeight;
    float match_ = 0.0f;
};

}  // namespace engine
