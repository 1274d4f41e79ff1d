/*
 * Builds interface objects in layers: Rect creates and places a bare object, Image and Label put a
 * graphic on one, and Button and Toggle put a control on an Image. The builders return the
 * component they added, already parented and placed, so a caller can go on adjusting it or use its
 * transform as the next parent. Buttons and toggles share one helper for the pressed look, so a
 * change there reaches both.
 */
#include "screens/UiKit.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace UiKit {

engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent) {
    auto* go = engine::GameObject::Create<engine::RectTransform>(name, parent);
    auto* canvas = go->AddComponent<engine::Canvas>();
    canvas->SetSortingOrder(sortingOrder);
    auto* scaler = go->AddComponent<engine::CanvasScaler>();
    scaler->SetUiScaleMode(engine::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    // Zero follows the width alone: a 1440 x 2960 screen scales by 1440 / 1080 = 1.33 and is 2220
    // units tall, so a layout must cope with heights other than 1920.
    scaler->SetMatchWidthOrHeight(0.0f);
    return canvas;
}

engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 pos,
                            glm::vec2 size) {
    // The object is created with a RectTransform as its transform, so the lookup is not checked
    // for null.
    auto* rect = engine::RectTransform::Of(
        engine::GameObject::Create<engine::RectTransform>(name, parent)->transform());
    rect->SetSizeDelta(size);
    rect->SetAnchoredPosition(pos);
    return rect;
}

// Anchors in opposite corners with zero offsets make the rect follow its parent's size. Any
// position or size set earlier is lost.
void Stretch(engine::RectTransform* rect) {
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetOffsetMin({0, 0});
    rect->SetOffsetMax({0, 0});
}

engine::RectTransform* StretchedRect(const std::string& name, engine::Transform* parent) {
    // The default size of 100 x 100 given here is overwritten by the next call.
    engine::RectTransform* rect = Rect(name, parent);
    Stretch(rect);
    return rect;
}

engine::Image* Image(const std::string& name, engine::Transform* parent, const std::string& sprite,
                     glm::vec2 pos, glm::vec2 size, engine::Color color) {
    auto* image = Rect(name, parent, pos, size)->gameObject()->AddComponent<engine::Image>();
    image->SetSprite(sprite);
    image->SetColor(color);
    return image;
}

engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float fontSize, glm::vec2 pos, glm::vec2 size, engine::TextAnchor alignment,
                    engine::Color color) {
    auto* label = Rect(name, parent, pos, size)->gameObject()->AddComponent<engine::Text>();
    label->SetText(text);
    label->SetFontSize(fontSize);
    label->SetAlignment(alignment);
    label->SetColor(color);
    // Labels never take a tap from the button or panel under them.
    label->SetRaycastTarget(false);
    return label;
}

namespace {

// Changes only the pressed colour and leaves the other states at the ColorBlock defaults. Both
// callers set the target graphic first, as that is what the tint colours.
void PressedLook(engine::Selectable* s) {
    engine::Selectable::ColorBlock colors;
    colors.pressedColor = kPressedTint;
    s->SetTransition(engine::Selectable::Transition::ColorTint);
    s->SetColors(colors);
}

}  // namespace

engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       const std::string& caption, glm::vec2 pos, glm::vec2 size) {
    engine::Image* image = Image(name, parent, sprite, pos, size);
    auto* button = image->gameObject()->AddComponent<engine::Button>();
    button->SetTargetGraphic(image);
    PressedLook(button);
    // The label gets the button's full size, so centred text sits in the middle of the button.
    // With no caption there is no child, and CaptionOf returns null.
    if (!caption.empty())
        Label("Text", image->transform(), caption, kCaptionSize, {0, 0}, size,
              engine::TextAnchor::MiddleCenter);
    return button;
}

engine::Toggle* Toggle(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       const std::string& checkSprite, glm::vec2 pos, glm::vec2 size) {
    engine::Image* image = Image(name, parent, sprite, pos, size);
    auto* toggle = image->gameObject()->AddComponent<engine::Toggle>();
    toggle->SetTargetGraphic(image);
    PressedLook(toggle);
    if (!checkSprite.empty()) {
        // The mark is 80 percent of the switch, so a 100 x 100 switch gets an 80 x 80 mark.
        engine::Image* check = Image("Check", image->transform(), checkSprite, {0, 0}, size * 0.8f);
        // The mark covers most of the switch, so it must not take the tap meant for the image
        // below.
        check->SetRaycastTarget(false);
        toggle->SetGraphic(check);
    }
    return toggle;
}

// Inactive children are searched too, so the caption of a hidden button can still be changed.
engine::Text* CaptionOf(const engine::Button* button) {
    return button ? button->gameObject()->GetComponentInChildren<engine::Text>(true) : nullptr;
}

}  // namespace UiKit
