/*
 * Checks the unlock timer every frame. While it runs, just the countdown is written; afterwards
 * the text is emptied and, outside a battle, the unlock flag is cleared in User and the ad icon
 * follows that flag.
 */
#include "screens/BtnSpeedTimer.h"

#include "board/GameManager.h"
#include "data/ScheduleTask.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"

void BtnSpeedTimer::Start() {
    if (TimeSchedule* schedule = TimeSchedule::Instance())
        x2SpeedTimer = schedule->GetScheduleTask(ScheduleID::x2SpeedTimer);
}

void BtnSpeedTimer::Update() {
    engine::Text* text = resetTimeText.get();
    // Without a timer the unlock is treated as run out.
    if (x2SpeedTimer && !x2SpeedTimer->IsFinished()) {
        if (text) text->SetText(TimeSchedule::GetStringTime(x2SpeedTimer->remainSeconds()));
        return;
    }
    // Tested first, so the label is not set again on every later frame.
    if (text && !text->text().empty()) text->SetText("");
    const GameManager* manager = GameManager::Instance();
    if (manager && manager->state() == GameState::Playing) return;
    User& user = User::Instance();
    if (user.UnlockX2Speed()) user.SetUnlockX2Speed(false);
    if (GameScene* scene = GameScene::main())
        if (engine::GameObject* ads = scene->iconSpeedAds.get()) {
            // Read after the flag may have been cleared above, so the icon changes in the same
            // frame.
            const bool locked = !user.UnlockX2Speed();
            if (ads->activeSelf() != locked) ads->SetActive(locked);
        }
}
