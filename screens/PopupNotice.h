#pragma once
// The message popup every feature reports a problem with: a title, a text and optional buttons.
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "screens/ButtonContent.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupNotice : public Tovane::Core::Popup {
public:
    engine::Ref<engine::Text> txtTitle;
    engine::Ref<engine::Text> txtContent;
    std::vector<engine::Ref<engine::Button>> btns;

    // buttonContents may be null; descriptions past the buttons are ignored.
    void SetData(const std::string& title, const std::string& content,
                 const std::vector<ButtonContent>* buttonContents = nullptr);

    // "RETRY" / "Video Ads not available", opened through the popup manager.
    static void ShowVideoNotAvailable();

    // The template: title, text and two buttons under them.
    static engine::GameObject* CreateTemplate();

private:
    void OnButtonClose();
    std::vector<engine::Subscription> closeClicks_;
};
