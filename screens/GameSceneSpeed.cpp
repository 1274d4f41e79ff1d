// The double-speed toggle of the game screen.
#include "data/ScheduleTask.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/AudioAssistant.h"
#include "framework/GameEvent.h"
#include "screens/BtnSpeedTimer.h"
#include "screens/GameScene.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "services/AdsManager.h"

namespace {

constexpr const char* kSpeedOn = "x2_Speed_on";
constexpr const char* kSpeedOff = "x2_Speed_off";

}  // namespace

// Puts the toggle, icon and label back to off, and shows the ads icon only while double speed is
// locked.
void GameScene::ResetSpeed() {
    engine::Toggle* toggle = btn_x2_Speed.get();
    if (toggle) toggle->gameObject()->SetActive(false);
    if (engine::GameObject* ads = iconSpeedAds.get()) ads->SetActive(!User::Instance().UnlockX2Speed());
    // Set silently, since a notification could reach an OnSpeed listener left from an earlier
    // reset and ask for a video.
    if (toggle) toggle->SetIsOnWithoutNotify(false);
    if (engine::Image* i = btnSpeedIcon.get()) i->SetSprite(kSpeedOff);
    if (engine::Text* t = txtSpeed.get()) t->SetText("x2");
    if (toggle) {
        // Old listeners go first, so repeated resets leave one OnSpeed. Two would handle the same
        // tap twice.
        toggle->onValueChanged.RemoveAllListeners();
        Keep(toggle->onValueChanged.AddListener(this, &GameScene::OnSpeed));
    }
    Listen(GameEvent::OnEndGame, &GameScene::OnEndGameSpeed);
}

// Keeps the scene's timeScale and the engine's clock on the same value, 2 or 1, and matches the
// icon. The label is left to the callers.
void GameScene::ApplySpeed(bool isOn) {
    const float s = isOn ? 2.0f : 1.0f;
    timeScale = s;
    engine::Time::SetTimeScale(s);
    if (engine::Image* i = btnSpeedIcon.get()) i->SetSprite(isOn ? kSpeedOn : kSpeedOff);
}

// Once unlocked, a tap applies at once. Otherwise the new state waits for the video's first
// callback, which also stores the unlock, so later taps take the short path while it holds.
void GameScene::OnSpeed(bool isOn) {
    User& user = User::Instance();
    if (user.UnlockX2Speed()) {
        AudioAssistant::PlaySound("BtnClick");
        ApplySpeed(isOn);
        // The label names the speed the next tap selects.
        if (engine::Text* t = txtSpeed.get()) t->SetText(isOn ? "x1" : "x2");
        return;
    }
    // The video can outlast the scene, so the callbacks hold a Ref and check it instead of
    // capturing this.
    engine::Ref<GameScene> self(this);
    MyGame::AdsManager::Video(
        AdLocation::Speed_x2,
        [self, isOn] {
            GameScene* scene = self.get();
            if (!scene) return;
            AudioAssistant::PlaySound("BtnClick");
            scene->ApplySpeed(isOn);
            User::Instance().SetUnlockX2Speed(true);
            if (engine::Text* t = scene->txtSpeed.get()) t->SetText(isOn ? "x1" : "x2");
            if (engine::GameObject* ads = scene->iconSpeedAds.get()) ads->SetActive(false);
            if (BtnSpeedTimer* timer = scene->speedTimer.get()) {
                // Start is called only when the timer object is still absent. The second test
                // covers the case where there is none even after that.
                if (!timer->x2SpeedTimer) timer->Start();
                if (timer->x2SpeedTimer) timer->x2SpeedTimer->Start();
            }
        },
        [self] {
            // Back to off without asking for a video again.
            auto turnOff = [self] {
                // The tap has already flipped the toggle, so it must be turned back. Scene and
                // toggle are looked up again because either may be gone by now.
                if (GameScene* scene = self.get())
                    if (engine::Toggle* toggle = scene->btn_x2_Speed.get())
                        toggle->SetIsOnWithoutNotify(false);
            };
            PopupManager* popups = PopupManager::Instance();
            if (!popups) {
                turnOff();
                return;
            }
            popups->OpenPopup<PopupNotice>(PopupID::PopupNotice, [turnOff](PopupNotice* notice) {
                notice->SetData("RETRY", "Video Ads not available");
                turnOff();
            });
        });
}

// Whatever the event's bool says, the scene's timeScale returns to 1. The engine's clock and the
// button are not touched here.
void GameScene::OnEndGameSpeed(bool) {
    timeScale = 1.0f;
}
