/*
 * Builds the settings popup and keeps its three switches in step with the user profile.
 * CreateTemplate makes the widgets and stores references to them in the popup; OnShow then reads
 * the profile, connects a handler to each toggle and paints the sprites. From there a changed
 * toggle goes through its handler, which plays the click, stores the new value in User and
 * repaints through Show. The popup keeps no copy of the settings, so the profile decides what each
 * show displays.
 */
#include "screens/PopupSetting.h"

#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/AudioAssistant.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

void PopupSetting::SetData(const std::string& title) {
    // OnShow leaves the title alone, so this may be called before or after it.
    if (txtTitle) txtTitle->SetText(title);
}

void PopupSetting::OnShow() {
    Popup::OnShow();
    if (txtVersion) txtVersion->SetText("v." + std::string(engine::Application::version()));
    User& user = User::Instance();
    struct Row {
        engine::Toggle* toggle;
        engine::Image* background;
        engine::Subscription* held;
        void (PopupSetting::*handler)(bool);
        bool on;
        const std::string* bgOn;
        const std::string* bgOff;
    };
    const Row rows[] = {
        {btnVibrate.get(), vibrateBG.get(), &vibrateChanged_, &PopupSetting::OnVibrate, user.EnableVibrate(),
         &vibrateOn, &vibrateOff},
        {btnMusic.get(), musicBG.get(), &musicChanged_, &PopupSetting::OnMusic, user.EnableMusic(), &musicOn,
         &musicOff},
        {btnSound.get(), soundBG.get(), &soundChanged_, &PopupSetting::OnSound, user.EnableSound(), &soundOn,
         &soundOff},
    };
    for (const Row& r : rows) {
        // A missing toggle drops its own row only; the others are still wired.
        if (!r.toggle) continue;
        // The popup can be shown many times; clearing first leaves one handler per toggle.
        r.toggle->onValueChanged.RemoveAllListeners();
        *r.held = r.toggle->onValueChanged.AddListener(this, r.handler);
        r.toggle->SetIsOn(r.on);
        // Painted directly, so the sprites are right even if SetIsOn finds the value unchanged and
        // reports nothing.
        Show(r.toggle, r.background, r.on, *r.bgOn, *r.bgOff);
    }
}

void PopupSetting::Show(engine::Toggle* toggle, engine::Image* background, bool on, const std::string& bgOn,
                        const std::string& bgOff) const {
    // The toggle's image and the row's icon are set independently, so either may be missing.
    if (engine::Image* image = toggle ? toggle->image() : nullptr)
        image->SetSprite(on ? toggleOn : toggleOff);
    if (background) background->SetSprite(on ? bgOn : bgOff);
}

void PopupSetting::OnVibrate(bool on) {
    AudioAssistant::PlaySound("BtnClick");
    User::Instance().SetEnableVibrate(on);
    Show(btnVibrate.get(), vibrateBG.get(), on, vibrateOn, vibrateOff);
}

void PopupSetting::OnMusic(bool on) {
    AudioAssistant::PlaySound("BtnClick");
    User::Instance().SetEnableMusic(on);
    Show(btnMusic.get(), musicBG.get(), on, musicOn, musicOff);
}

void PopupSetting::OnSound(bool on) {
    AudioAssistant::PlaySound("BtnClick");
    User::Instance().SetEnableSound(on);
    Show(btnSound.get(), soundBG.get(), on, soundOn, soundOff);
}

engine::GameObject* PopupSetting::CreateTemplate() {
    return PopupFrame::Template<PopupSetting>(
        "PopupSetting", PopupID::PopupSetting, {"Setting", {900, 1000}, true},
        [](PopupSetting& p, const PopupFrame::Parts& parts) {
            p.isPause = true;
            p.txtTitle = parts.title;
            struct Line {
                const char* name;
                float y;
                engine::Ref<engine::Toggle>* toggle;
                engine::Ref<engine::Image>* background;
                const std::string* sprite;
            };
            // The loop writes through these pointers into p, so each row's toggle and icon land in
            // their own fields. Object names grow from the first column: "Music" gives MusicBG,
            // MusicLabel and BtnMusic. The "on" sprites hold only until OnShow paints the stored
            // state.
            const Line lines[] = {{"Vibrate", 220, &p.btnVibrate, &p.vibrateBG, &p.vibrateOn},
                                  {"Music", 20, &p.btnMusic, &p.musicBG, &p.musicOn},
                                  {"Sound", -180, &p.btnSound, &p.soundBG, &p.soundOn}};
            for (const Line& l : lines) {
                *l.background =
                    UiKit::Image(std::string(l.name) + "BG", parts.panel, *l.sprite, {-250, l.y}, {150, 150});
                UiKit::Label(std::string(l.name) + "Label", parts.panel, l.name, UiKit::kBodySize, {-20, l.y},
                             {260, 100}, engine::TextAnchor::MiddleLeft);
                *l.toggle = UiKit::Toggle(std::string("Btn") + l.name, parts.panel, p.toggleOn, "",
                                          {250, l.y}, {220, 100});
            }
            p.txtVersion = UiKit::Label("TxtVersion", parts.panel, "v.", 32.0f, {0, -420}, {600, 60});
        });
}
