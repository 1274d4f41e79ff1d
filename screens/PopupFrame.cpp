/*
 * Builds the frame that popup templates are filled into. Build dresses a root object with
 * backdrop, panel, title and optional close button, then hands it an animator whose two clips
 * scale the panel and fade the popup. The clips are made once and shared. Object names and
 * creation order matter here: the clips find the panel by its name, and siblings made later draw
 * in front.
 */
#include "screens/PopupFrame.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimationCurve.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/UiKit.h"

namespace PopupFrame {

namespace {

// Makes one clip that eases the panel's scale and fades alpha linearly over the same time. Halfway
// through "Open", at 0.15 s, the scale is 0.9 and alpha 0.5. The scale curves address the child by
// the name "Panel", so the name given in Build must match.
engine::AnimationClipPtr Clip(const char* name, float seconds, float scaleFrom, float scaleTo,
                              float alphaFrom, float alphaTo) {
    auto clip = std::make_shared<engine::AnimationClip>(name, seconds);
    // Holds the last frame once the time is up, so an opened popup stays at full size and opacity.
    clip->wrapMode = engine::WrapMode::ClampForever;
    for (const char* axis : {"localScale.x", "localScale.y"})
        clip->SetCurve("Panel", axis, engine::AnimationCurve::EaseInOut(0, scaleFrom, seconds, scaleTo));
    clip->SetCurve("", "alpha", engine::AnimationCurve::Linear(0, alphaFrom, seconds, alphaTo));
    return clip;
}

std::shared_ptr<engine::AnimatorController> Controller() {
    // Shared by every popup: the clips hold no state of their own.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>("Popup");
        c->AddState("Open", Clip("Open", kOpenSeconds, 0.8f, 1.0f, 0.0f, 1.0f));
        // Starts from the values "Open" ends on, so a fully open popup closes without a jump.
        c->AddState("Close", Clip("Close", kCloseSeconds, 1.0f, 0.8f, 1.0f, 0.0f));
        return c;
    }();
    return controller;
}

}  // namespace

Parts Build(engine::GameObject& root, Tovane::Core::Popup& popup, const Options& options) {
    Parts parts;
    if (auto* rect = engine::RectTransform::Of(root.transform())) UiKit::Stretch(rect);
    root.AddComponent<engine::CanvasGroup>();
    // Made before the panel so that it draws behind it. The zero size is a placeholder that
    // Stretch replaces.
    parts.dim = UiKit::Image("Dim", root.transform(), "", {0, 0}, {0, 0}, UiKit::kDim);
    UiKit::Stretch(parts.dim->rectTransform());
    parts.panel =
        UiKit::Image("Panel", root.transform(), kPanelSprite, {0, 0}, options.panelSize)->rectTransform();
    // Positions count from the panel's centre. A 900 by 1000 panel gives half (450, 500), which
    // puts the title at y 410 with a width of 680 and the close button at (380, 430).
    const glm::vec2 half = options.panelSize * 0.5f;
    parts.title = UiKit::Label("Title", parts.panel, options.title, UiKit::kTitleSize, {0, half.y - 90.0f},
                               {options.panelSize.x - 220.0f, 110.0f});
    if (options.closeButton) {
        parts.close = UiKit::Button("BtnClose", parts.panel, kCloseSprite, "",
                                    {half.x - 70.0f, half.y - 70.0f}, {110, 110});
        popup.btnClose = parts.close;
    }
    popup.rootObj = parts.panel;
    auto* animator = root.AddComponent<engine::Animator>();
    animator->SetController(Controller());
    // Popups open and close while game time stands still.
    animator->updateMode = engine::AnimatorUpdateMode::UnscaledTime;
    return parts;
}

}  // namespace PopupFrame
