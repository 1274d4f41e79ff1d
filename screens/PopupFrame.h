#pragma once
// The look every popup shares: a root stretched over the popup canvas, a dim backdrop that takes
// every tap behind the panel, the panel with its title and optional close button, and the "Open"
// and "Close" animator states (the panel grows in and fades in; it shrinks and fades out).
#include <functional>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "framework/Prefab.h"
#include "screens/Popup.h"
#include "screens/PopupID.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace engine

namespace PopupFrame {

inline constexpr const char* kPanelSprite = "panel_popup";
inline constexpr const char* kCloseSprite = "button_close";
inline constexpr float kOpenSeconds = 0.3f;
inline constexpr float kCloseSeconds = 0.3f;

struct Options {
    std::string title;
    glm::vec2 panelSize{900.0f, 1000.0f};
    bool closeButton = true;
};

struct Parts {
    engine::Image* dim = nullptr;
    engine::RectTransform* panel = nullptr;
    engine::Text* title = nullptr;
    engine::Button* close = nullptr;
};

// Dresses a popup template's root; the popup's btnClose and rootObj are set.
Parts Build(engine::GameObject& root, Tovane::Core::Popup& popup, const Options& options);

// A popup template of class P named after it: built inactive with the frame, then filled.
template <class P>
engine::GameObject* Template(const std::string& name, PopupID id, Options options,
                             std::function<void(P&, const Parts&)> fill = {}) {
    return Kestor::GameCore::Prefab::CreateRect(name, [id, options, fill](engine::GameObject& root) {
        P* popup = root.template AddComponent<P>();
        popup->popupID = id;
        const Parts parts = Build(root, *popup, options);
        if (fill) fill(*popup, parts);
    });
}

}  // namespace PopupFrame
