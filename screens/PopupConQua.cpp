/*
 * Pays a gift of gold after a rewarded video and then closes itself. OnShow copies the amount from
 * the game scene, OnClaimClick asks for the video, and its success leads to OnClaim, which starts
 * the payout; the end of the payout calls Close. isCalim blocks a second payment within one
 * opening and also tells Close whether to take the gift buttons off the game scene.
 */
#include "screens/PopupConQua.h"

#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/GameScene.h"
#include "screens/GoldPayout.h"
#include "screens/PopupFrame.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"

void PopupConQua::Awake() {
    Popup::Awake();
    if (!showVideo) showVideo = &MyGame::AdsManager::Video;
}

void PopupConQua::OnShow() {
    Popup::OnShow();
    isCalim = false;
    // A video asked for by an earlier opening can no longer pay.
    ++videoRequest_;
    const GameScene* scene = GameScene::main();
    // Copied at each show, so later changes in the scene do not alter the sum on display. Without
    // a game scene both values are 0, and OnClaim then pays nothing.
    gold = scene ? scene->quaGold : 0;
    randomIndex = scene ? scene->randomReward : 0;
    if (engine::Text* t = goldTxt.get()) t->SetText("+ " + std::to_string(gold));
    if (engine::Button* b = btnClaim.get()) {
        b->onClick.RemoveAllListeners();
        claimClick_ = b->onClick.AddListener(this, &PopupConQua::OnClaimClick);
    }
}

void PopupConQua::OnClaimClick() {
    if (isCalim) return;
    const int request = ++videoRequest_;
    engine::Ref<PopupConQua> self(this);
    // One answer per request, and none once the popup has gone.
    auto live = [self, request]() -> PopupConQua* {
        PopupConQua* p = self.get();
        if (!p || p->videoRequest_ != request || !p->gameObject()->activeInHierarchy()) return nullptr;
        // Using the number up is what makes the answer single: if request 5 is answered, the
        // counter moves to 6, and a second callback carrying 5 gets null. A new tap outdates the
        // old request in the same way.
        ++p->videoRequest_;
        return p;
    };
    auto ok = [live] {
        if (PopupConQua* p = live()) p->OnClaim();
    };
    auto fail = [live] {
        if (live()) PopupNotice::ShowVideoNotAvailable();
    };
    if (showVideo)
        showVideo(AdLocation::ConQua, ok, fail);
    else
        fail();
}

void PopupConQua::OnClaim() {
    // A randomIndex below 1 is refused before isCalim is set, so the opening does not count as
    // claimed and Close leaves the scene's buttons in place.
    if (isCalim || randomIndex < 1) return;
    // Set before the payout starts, so another claim during the coin flight is turned away.
    isCalim = true;
    engine::Ref<PopupConQua> self(this);
    GoldPayout::Request pay;
    pay.parts = GoldPayout::Equal(gold, randomIndex);
    pay.from = GoldPayout::StartAt(iconGold.get(), goldRect.get(), isVisible);
    // The popup may be gone when the payout ends, so the callback holds a Ref and checks it.
    pay.onClose = [self] {
        if (PopupConQua* p = self.get()) p->Close();
    };
    GoldPayout::Pay(std::move(pay));
}

void PopupConQua::Close() {
    // Once per opening: the end of the coins after the Back key has closed it does nothing.
    if (isClosing() || !gameObject()->activeInHierarchy()) return;
    Popup::Close();
    // Closing without a claim keeps both gift buttons on the game scene. isCalim is still valid
    // here, as it is reset by the next OnShow and not by closing.
    if (!isCalim) return;
    if (GameScene* scene = GameScene::main())
        for (const engine::Ref<engine::Button>* b : {&scene->conQuaRight, &scene->conQuaLeft})
            if (engine::Button* button = b->get()) button->gameObject()->SetActive(false);
}

engine::GameObject* PopupConQua::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "GIFT";
    options.panelSize = {900.0f, 900.0f};
    return PopupFrame::Template<PopupConQua>(
        "PopupConQua", PopupID::PopupConQua, options, [](PopupConQua& p, const PopupFrame::Parts& parts) {
            engine::Transform* panel = parts.panel->transform();
            UiKit::Image("Gift", panel, "icon_gift", {0, 160}, {260, 260})->SetRaycastTarget(false);
            engine::Image* coin = UiKit::Image("IconGold", panel, "icon_gold", {-170, -60}, {100, 100});
            coin->SetRaycastTarget(false);
            p.iconGold = engine::RectTransform::Of(coin->transform());
            p.goldTxt =
                UiKit::Label("Gold", panel, "", 64.0f, {60, -60}, {400, 100}, engine::TextAnchor::MiddleLeft);
            engine::Button* claim =
                UiKit::Button("BtnClaim", panel, "button_green", "CLAIM", {40, -260}, {380, 130});
            engine::Image* video = UiKit::Image("Video", claim->transform(), "icon_ads", {-140, 0}, {80, 80});
            // The icon lies on the claim button and must leave the taps to it.
            video->SetRaycastTarget(false);
            p.btnClaim = claim;
            p.goldRect = UiKit::Rect("GoldRect", panel, {0, 0}, {70, 70});
        });
}
