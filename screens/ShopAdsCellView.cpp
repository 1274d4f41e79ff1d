/*
 * Runs a cell that pays gold for a watched video, within a daily count and a wait. SetData must
 * come first: it fixes the reward, fetches the two timers and binds the button. A press goes
 * through OnAds to the video service, whose success answer leads to OnClaim, which counts the
 * video, pays and starts the wait. Update polls the timers and turns the button on again. The
 * count itself is kept by ShopManager, not by the cell.
 */
#include "screens/ShopAdsCellView.h"

#include <string>
#include <utility>

#include "data/ScheduleTask.h"
#include "data/ShopManager.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEvent.h"
#include "framework/NumberUtils.h"
#include "framework/Prefab.h"
#include "screens/GameScene.h"
#include "screens/GoldPayout.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"

namespace {

// A missing timer reads as zero seconds left.
std::string ResetText(const std::shared_ptr<ScheduleTask>& task) {
    return "Reset Time: " + TimeSchedule::GetStringTime(task ? task->remainSeconds() : 0.0);
}

}  // namespace

int ShopAdsCellView::Count() {
    const ShopManager* shop = ShopManager::Instance();
    // Without the manager nothing can be counted, so nothing may be paid.
    return shop ? shop->AdsWatchToday() : ShopManager::MaxAdsPerDay;
}

bool ShopAdsCellView::CanWatchAdsToday() const {
    return Count() < ShopManager::MaxAdsPerDay;
}

void ShopAdsCellView::Awake() {
    Item::Awake();
    // A function set before Awake is kept, so the video source can be replaced.
    if (!showVideo) showVideo = &MyGame::AdsManager::Video;
}

void ShopAdsCellView::SetData() {
    const GameScene* scene = GameScene::main();
    // The amount is fixed here and OnClaim pays this same number, so the player gets what the cell
    // showed. Without a game screen it is 0.
    reward = scene ? scene->quaGold : 0;
    if (engine::Text* t = txtReward.get()) t->SetText(NumberUtils::ToKMB(reward));
    Refresh();
    if (TimeSchedule* schedule = TimeSchedule::Instance()) {
        adsWatchToday = schedule->GetScheduleTask(ScheduleID::AdsWatchToday);
        adsWatchDelay = schedule->GetScheduleTask(ScheduleID::AdsWatchDelay);
    }
    // Only the day running out gives the videos back: a day that never started would never end.
    if (adsWatchToday && !adsWatchToday->started) adsWatchToday->Start();
    // A missing wait timer counts as a finished wait; a missing shop manager makes Count return
    // the maximum, so the button stays off.
    SetClaimable(CanWatchAdsToday() && (!adsWatchDelay || adsWatchDelay->IsFinished()));
    if (engine::Button* b = btnClaim.get()) {
        b->onClick.RemoveAllListeners();
        claimClick_ = b->onClick.AddListener(this, &ShopAdsCellView::OnAds);
    }
}

void ShopAdsCellView::Refresh() {
    if (engine::Text* t = txtRemainToday.get())
        t->SetText("Remaining Today : " + std::to_string(Count()) + "/" +
                   std::to_string(ShopManager::MaxAdsPerDay));
}

void ShopAdsCellView::SetClaimable(bool on) {
    claimable_ = on;
    if (engine::Button* b = btnClaim.get()) b->SetInteractable(on);
}

void ShopAdsCellView::Update() {
    ShopManager* shop = ShopManager::Instance();
    if (!shop) return;
    if (adsWatchToday && adsWatchToday->started && adsWatchToday->remainSeconds() <= 0) {
        shop->SetAdsWatchToday(0);
        Refresh();
        // Restarting ends the condition above; left run out, the timer would clear the count on
        // each frame.
        adsWatchToday->Start();
        // The wait is over with the day; it starts again with the next video.
        if (adsWatchDelay) adsWatchDelay->Reset();
        SetClaimable(true);
        GameEvent::OnShopNotice.Invoke();
    }
    engine::Text* resetTime = txtResetTime.get();
    if (!CanWatchAdsToday()) {
        if (resetTime) resetTime->SetText(ResetText(adsWatchToday));
        return;
    }
    if (!adsWatchDelay || adsWatchDelay->IsFinished()) {
        // Passes once per finished wait, because SetClaimable sets the flag this test reads.
        if (!claimable_) {
            SetClaimable(true);
            GameEvent::OnShopNotice.Invoke();
        }
        if (resetTime) resetTime->SetText("");
    } else if (resetTime) {
        resetTime->SetText(ResetText(adsWatchDelay));
    }
}

void ShopAdsCellView::OnAds() {
    if (!CanWatchAdsToday() || !claimable_) return;
    // Each press takes a new number and the first valid answer moves it on. With request 7, a
    // success raises videoRequest_ to 8, so a later failure for 7 no longer matches; a second
    // press likewise voids the answer to the first.
    const int request = ++videoRequest_;
    engine::Ref<ShopAdsCellView> self(this);
    // One answer per request, and none once the cell went back to its pool.
    auto live = [self, request]() -> ShopAdsCellView* {
        ShopAdsCellView* c = self.get();
        if (!c || c->videoRequest_ != request || !c->gameObject()->activeInHierarchy()) return nullptr;
        ++c->videoRequest_;
        return c;
    };
    auto ok = [live] {
        if (ShopAdsCellView* c = live()) c->OnClaim();
    };
    auto fail = [live] {
        if (live()) PopupNotice::ShowVideoNotAvailable();
    };
    if (showVideo)
        showVideo(AdLocation::AdsUpgradeSkill, ok, fail);
    else
        fail();
}

void ShopAdsCellView::OnClaim() {
    ShopManager* shop = ShopManager::Instance();
    // The limit is tested again because the count may have changed while the video played.
    if (!shop || !CanWatchAdsToday()) return;
    shop->SetAdsWatchToday(shop->AdsWatchToday() + 1);
    Refresh();
    GameEvent::OnShopNotice.Invoke();

    GoldPayout::Request pay;
    pay.parts = GoldPayout::Equal(reward, kParts);
    pay.from = GoldPayout::StartAt(iconGold.get(), goldRect.get(), isVisible);
    GoldPayout::Pay(std::move(pay));

    // With a maximum of 5, the video that makes the count 5 starts no wait, since the button then
    // depends on the day's end. Otherwise Update turns it back on when the wait finishes.
    if (CanWatchAdsToday() && adsWatchDelay) adsWatchDelay->Start();
    SetClaimable(false);
}

engine::GameObject* ShopAdsCellView::CreateTemplate() {
    return Kestor::GameCore::Prefab::CreateRect("ShopAdsCellView", [](engine::GameObject& root) {
        auto* cell = root.AddComponent<ShopAdsCellView>();
        cell->id = ItemID::adsShopCellView;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({810, 480});
        engine::Transform* t = root.transform();
        UiKit::Image("Bg", t, "panel_popup", {0, 0}, {810, 480})->SetRaycastTarget(false);
        cell->txtName = UiKit::Label("Name", t, "FREE GOLD", UiKit::kBodySize, {0, 180}, {700, 60});
        // OnClaim hands iconGold and goldRect to the payout to find where the gold starts, so both
        // are plain rects.
        cell->iconGold = UiKit::Rect("IconGold", t, {-250, 60}, {120, 120});
        UiKit::Image("Coin", cell->iconGold->transform(), "coin", {0, 0}, {120, 120})
            ->SetRaycastTarget(false);
        cell->txtReward = UiKit::Label("Reward", t, "0", 56.0f, {40, 60}, {360, 90});
        cell->txtAdsRemain =
            UiKit::Label("AdsRemain", t, "Watch a video", UiKit::kBodySize, {0, -30}, {700, 50});
        cell->txtRemainToday = UiKit::Label("RemainToday", t, "", UiKit::kBodySize, {0, -90}, {700, 50});
        cell->txtResetTime = UiKit::Label("ResetTime", t, "", UiKit::kBodySize, {0, -140}, {700, 50});
        cell->btnClaim = UiKit::Button("BtnClaim", t, "button_claim", "CLAIM", {0, -200}, {300, 90});
        cell->goldRect = UiKit::Rect("GoldRect", t, {0, 0}, {10, 10});
    });
}
