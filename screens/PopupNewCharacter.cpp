/*
 * Shows a newly merged hero and pays a gold bonus for watching a video. SetData prepares an
 * opening: it resets the payment state, fills the texts, shows the hero's graphic and wires the
 * buttons. OnAds asks for the video, its success leads to OnClaim, and the payout closes the popup
 * when it ends. A request counter and the paid_ flag tie these steps together, so late or repeated
 * answers have no effect.
 */
#include "screens/PopupNewCharacter.h"

#include <algorithm>
#include <string>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "data/CharacterData.h"
#include "data/CharacterDataManager.h"
#include "data/TutID.h"
#include "data/User.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "framework/NumberUtils.h"
#include "screens/BaseScene.h"
#include "screens/GoldPayout.h"
#include "screens/PopupFrame.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"
#include "units/SpineGraphicUtils.h"

namespace {

template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}

}  // namespace

// Must run before each showing, since it alone clears paid_ and sets goldReward. The popup is
// reused, so whatever one hero sets has to be set again or blanked for the next.
void PopupNewCharacter::SetData(const std::string& title, ItemID heroID, bool isNewHero) {
    // A new opening: nothing paid yet, and a video asked for by the last one can no longer pay.
    paid_ = false;
    ++videoRequest_;
    AudioAssistant::PlaySound("NewHero");
    if (engine::Text* t = txtTitle.get()) t->SetText(title);
    User& user = User::Instance();
    // Merges during the first-level tutorial offer no bonus.
    Show(btnAds, isNewHero && user.IsCompletedTutID(TutID::Level1));
    heroData = CharacterDataManager::Instance().Get(heroID);
    // GoldReward gives 8000 at playing level 3: 3 * 1000 + 5000.
    goldReward = GoldReward(user.Get(ItemID::PlayingLevel));
    if (engine::Text* t = goldAdsTxt.get()) t->SetText(NumberUtils::ToKMB(goldReward));
    ShowHeroGraphic(heroID);
    // A hero without data leaves the figures blank, so the last hero's numbers do not stay on
    // screen.
    if (engine::Text* t = atkTxt.get()) t->SetText(heroData ? std::to_string(heroData->baseAtk) : "");
    if (engine::Text* t = hpText.get()) t->SetText(heroData ? std::to_string(heroData->baseHP) : "");
    if (engine::Button* b = btnCool.get()) {
        // The buttons outlive an opening. Without this, a second SetData would add a second
        // listener and one tap would run the handler twice.
        b->onClick.RemoveAllListeners();
        coolClick_ = b->onClick.AddListener(this, &PopupNewCharacter::OnClose);
    }
    if (engine::Button* b = btnAds.get()) {
        b->onClick.RemoveAllListeners();
        adsClick_ = b->onClick.AddListener(this, &PopupNewCharacter::OnAds);
    }
}

// Keeps one graphic per hero and shows just the one asked for. A hero seen before gets its skin
// set again, because the theme may have changed since; a new one is spawned under heroTf and
// remembered.
void PopupNewCharacter::ShowHeroGraphic(ItemID heroID) {
    const int skin = Tovane::Core::BaseScene::theme == Theme::Noel ? 2 : 1;
    for (auto& [id, graphic] : spawnedHeros)
        if (engine::SkeletonGraphic* g = graphic.get()) g->gameObject()->SetActive(false);
    // An entry whose graphic has been destroyed fails the second test and is spawned anew.
    if (auto it = spawnedHeros.find(heroID); it != spawnedHeros.end() && it->second) {
        engine::SkeletonGraphic* g = it->second.get();
        const CharacterData* data = CharacterDataManager::Instance().Get(heroID);
        if (data && !data->uiSpineData.skins.empty()) {
            const size_t last = data->uiSpineData.skins.size() - 1;
            // The index is held to the last skin: with two skins, the Noel index 2 becomes 1.
            g->SetSkin(data->uiSpineData.skins[std::min(static_cast<size_t>(skin), last)]);
        }
        // In Spine a new skin does not reset the slots by itself; going back to the setup pose
        // makes them take the new skin's attachments.
        if (engine::Skeleton* s = g->skeleton()) s->SetSlotsToSetupPose();
        g->gameObject()->SetActive(true);
        return;
    }
    engine::Transform* parent = heroTf.get();
    if (!parent) return;
    engine::SkeletonGraphic* g = SpineGraphicUtils::Spawn(heroID, skin, AnimID::Victory, 10, parent);
    if (!g) return;
    engine::Transform* tf = g->transform();
    tf->SetLocalPosition(glm::vec3(0.0f));
    tf->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tf->SetLocalScale(glm::vec3(1.0f));
    tf->SetAsLastSibling();
    skeletonGraphic = g;
    spawnedHeros[heroID] = g;
}

void PopupNewCharacter::OnAds() {
    if (paid_) return;
    // Each tap takes a new number and both answers compare it. If request 1 is still out when a
    // second tap makes it 2, the answer to 1 neither pays nor shows a notice.
    const int request = ++videoRequest_;
    // The video may outlast the popup, so the callbacks hold a reference that can turn empty
    // rather than a bare pointer.
    engine::Ref<PopupNewCharacter> self(this);
    MyGame::AdsManager::Video(
        AdLocation::PopupNewCharacter,
        [self, request] {
            if (PopupNewCharacter* p = self.get(); p && p->videoRequest_ == request) p->OnClaim();
        },
        [self, request] {
            PopupNewCharacter* p = self.get();
            if (!p || p->videoRequest_ != request) return;
            PopupNotice::ShowVideoNotAvailable();
        });
}

void PopupNewCharacter::OnClaim() {
    if (paid_) return;
    paid_ = true;
    // Makes the answers to earlier requests stale, so a late failure brings up no notice after the
    // bonus is paid.
    ++videoRequest_;
    const int part = goldReward / kParts;
    engine::Ref<PopupNewCharacter> self(this);
    GoldPayout::Request pay;
    // The last part is what remains after the coins, so the sum is exact even if integer division
    // rounds down. 8000 gives four coins of 1600 and a last part of 1600; 5003 would give four of
    // 1000 and 1003.
    pay.parts = {kCoins, part, goldReward - kCoins * part};
    pay.from = GoldPayout::StartAt(iconGold.get(), goldRect.get(), isVisible);
    pay.onClose = [self] {
        if (PopupNewCharacter* p = self.get()) p->Close();
    };
    GoldPayout::Pay(std::move(pay));
}

void PopupNewCharacter::OnClose() {
    Close();
}

engine::GameObject* PopupNewCharacter::CreateTemplate() {
    // The frame's close button is left out; COOL is the button for leaving without the bonus.
    return PopupFrame::Template<PopupNewCharacter>(
        "PopupNewCharacter", PopupID::PopupNewCharacter, {"New Character", {900, 1300}, false},
        [](PopupNewCharacter& p, const PopupFrame::Parts& parts) {
            engine::Transform* panel = parts.panel->transform();
            p.txtTitle = parts.title;
            p.heroTf = UiKit::Rect("Hero", panel, {0, 200}, {400, 400})->transform();
            UiKit::Label("AtkLabel", panel, "ATK", UiKit::kBodySize, {-200, -80}, {200, 60});
            p.atkTxt = UiKit::Label("Atk", panel, "", UiKit::kCaptionSize, {-200, -140}, {240, 60});
            UiKit::Label("HpLabel", panel, "HP", UiKit::kBodySize, {200, -80}, {200, 60});
            p.hpText = UiKit::Label("Hp", panel, "", UiKit::kCaptionSize, {200, -140}, {240, 60});
            engine::Button* ads = UiKit::Button("Ads", panel, "button_green", "", {0, -320}, {420, 130});
            engine::Image* video = UiKit::Image("Video", ads->transform(), "icon_ads", {-150, 0}, {80, 80});
            // The icons lie on top of the button, so they let taps through to it.
            video->SetRaycastTarget(false);
            engine::Image* coin = UiKit::Image("IconGold", ads->transform(), "icon_gold", {-60, 0}, {70, 70});
            coin->SetRaycastTarget(false);
            // OnClaim uses this coin to work out where the flying gold starts.
            p.iconGold = engine::RectTransform::Of(coin->transform());
            p.goldAdsTxt = UiKit::Label("Gold", ads->transform(), "", UiKit::kCaptionSize, {80, 0}, {200, 80},
                                        engine::TextAnchor::MiddleLeft);
            p.btnAds = ads;
            p.btnCool = UiKit::Button("Cool", panel, "button_blue", "COOL", {0, -500}, {320, 110});
            p.goldRect = UiKit::Rect("GoldRect", panel, {0, 0}, {70, 70});
        });
}
