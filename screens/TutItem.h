#pragma once
// A control a tutorial step can lift: tagged with a TutUI, with the rect the hand points at. Shown
// by its step, it moves under the tutorial's blocker (drawn above it, taking taps) and is put back
// exactly where it was once tapped. A tap also runs the control's own action (the buy button buys).
#include <functional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventInterfaces.h"
#include "framework/TutUI.h"

namespace engine {
class RectTransform;
class Transform;
}  // namespace engine

class TutItem : public engine::Component, public engine::IPointerClickHandler {
public:
    TutUI tutUI = TutUI::BtnBuyMeele;
    // Where the hand points; none: the element itself.
    engine::Ref<engine::RectTransform> point;
    // For an element over the board: the world object (a cell) the point is placed over when shown.
    std::function<engine::Transform*()> over;

    // Remembered when the element becomes active.
    engine::Ref<engine::RectTransform> rect;
    engine::Ref<engine::Transform> parent;
    int index = 0;
    glm::vec2 anchorMin{0.5f}, anchorMax{0.5f};
    float left = 0, right = 0, top = 0, bottom = 0;

    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

    void OnShowTutUI(TutUI tutID, bool showHand);
    void OnClickTutUI(TutUI tutID);
    void OnPointerClick(engine::PointerEventData& eventData) override;

private:
    void PlacePointOverBoard();
};
