#pragma once
// The settings popup: vibration, music and sound switches stored in the profile, and the version.
// The game screen opens it as "Setting" from its settings button and as "Pause" from its pause
// button.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Toggle;
}  // namespace engine

class PopupSetting : public Tovane::Core::Popup {
public:
    engine::Ref<engine::Toggle> btnVibrate, btnMusic, btnSound;
    engine::Ref<engine::Image> vibrateBG, musicBG, soundBG;
    std::string toggleOn = "toggle_on", toggleOff = "toggle_off";
    std::string vibrateOn = "icon_vibrate", vibrateOff = "icon_vibrate_off";
    std::string musicOn = "icon_music", musicOff = "icon_music_off";
    std::string soundOn = "icon_sound", soundOff = "icon_sound_off";
    engine::Ref<engine::Text> txtVersion;
    engine::Ref<engine::Text> txtTitle;

    void SetData(const std::string& title);
    void OnShow() override;

    static engine::GameObject* CreateTemplate();

private:
    void OnVibrate(bool on);
    void OnMusic(bool on);
    void OnSound(bool on);
    void Show(engine::Toggle* toggle, engine::Image* background, bool on, const std::string& bgOn,
              const std::string& bgOff) const;

    engine::Subscription vibrateChanged_, musicChanged_, soundChanged_;
};
