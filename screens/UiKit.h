#pragma once
// Builders of the interface made in code, laid out on the 1080 x 1920 portrait reference: every
// screen and popup uses them, so a button looks and presses the same everywhere.
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/Color.h"
#include "engine/ui/TextLayout.h"

namespace engine {
class Button;
class Canvas;
class GameObject;
class Image;
class RectTransform;
class Text;
class Toggle;
class Transform;
}  // namespace engine

namespace UiKit {

inline constexpr glm::vec2 kReference{1080.0f, 1920.0f};
inline constexpr float kCaptionSize = 44.0f;
inline constexpr float kTitleSize = 64.0f;
inline constexpr float kBodySize = 40.0f;
// How a pressed button darkens.
inline const engine::Color kPressedTint{0.7f, 0.7f, 0.7f, 1.0f};
inline const engine::Color kDim{0.0f, 0.0f, 0.0f, 0.6f};

// A root canvas scaled from the reference resolution, matching the width.
engine::Canvas* ScreenCanvas(const std::string& name, int sortingOrder, engine::Transform* parent = nullptr);
// A rect centred on its parent's centre, at pos (y up) with the given size.
engine::RectTransform* Rect(const std::string& name, engine::Transform* parent, glm::vec2 pos = {0, 0},
                            glm::vec2 size = {100, 100});
// Over the whole parent.
void Stretch(engine::RectTransform* rect);
engine::RectTransform* StretchedRect(const std::string& name, engine::Transform* parent);
// A sprite (or a flat colour with an empty sprite name).
engine::Image* Image(const std::string& name, engine::Transform* parent, const std::string& sprite,
                     glm::vec2 pos, glm::vec2 size, engine::Color color = engine::Color::white());
engine::Text* Label(const std::string& name, engine::Transform* parent, const std::string& text,
                    float fontSize, glm::vec2 pos, glm::vec2 size,
                    engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                    engine::Color color = engine::Color::white());
// An image button that darkens while pressed; with a caption, a centred label child "Text".
engine::Button* Button(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       const std::string& caption, glm::vec2 pos, glm::vec2 size);
// A switch on its own image; with a check sprite, a child "Check" shows while it is on.
engine::Toggle* Toggle(const std::string& name, engine::Transform* parent, const std::string& sprite,
                       const std::string& checkSprite, glm::vec2 pos, glm::vec2 size);
// The caption of a button built here (its first label), or none.
engine::Text* CaptionOf(const engine::Button* button);

}  // namespace UiKit
