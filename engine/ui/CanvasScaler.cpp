/*
 * Works out a scale factor from the screen size and hands it to the canvas on the same object.
 * Each setter applies its change at once, and Apply leaves nested canvases alone.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"

namespace engine {

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    scaleMode_ = m;
    Apply();
}
void CanvasScaler::SetScaleFactor(float f) {
    constantScale_ = f;
    Apply();
}
void CanvasScaler::SetReferenceResolution(glm::vec2 r) {
    reference_ = r;
    Apply();
}
void CanvasScaler::SetScreenMatchMode(ScreenMatchMode m) {
    matchMode_ = m;
    Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = std::clamp(m, 0.0f, 1.0f);
    Apply();
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screen) const {
    if (scaleMode_ == ScaleMode::ConstantPixelSize) return constantScale_;
    // Keeps zero sizes out of the divisions and logarithms below.
    if (reference_.x <= 0.0f || reference_.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
    const float wide = screen.x / reference_.x;
    const float high = screen.y / reference_.y;
    switch (matchMode_) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            const float logWidth = std::log2(wide);
            const float logHeight = std::log2(high);
            // For 1600x600 against 800x600 the ratios are 2 and 1; at match 0.5 their logs 1 and 0
            // blend to 0.5, a factor of about 1.41.
            return std::exp2(logWidth + (logHeight - logWidth) * match_);
        }
        case ScreenMatchMode::Expand:
            // The canvas is never smaller than the reference: 1600x600 against 800x600 gives
            // factor 1 and 1600x600 units.
            return std::min(wide, high);
        case ScreenMatchMode::Shrink:
            // The canvas is never larger than the reference: the same screen gives factor 2 and
            // 800x300 units.
            return std::max(wide, high);
    }
    return 1.0f;
}

void CanvasScaler::Apply() {
    if (!gameObject() || !isActiveAndEnabled()) return;
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isRootCanvas()) return;
    const float f =
        ComputeScaleFactor({static_cast<float>(Screen::width()), static_cast<float>(Screen::height())});
    if (f != canvas->scaleFactor()) canvas->SetScaleFactor(f);
}

}  // namespace engine
