/*
 * Shows one skill and moves it through unlocking and upgrading. SetData ties the cell to the
 * skill's record in the profile and must run before the buttons can act; RefreshProgress then
 * picks the visible parts from that record, while RefreshTexts writes the numbers. Unlock and
 * upgrade videos both go through AskVideo, which drops answers that come too late; gold upgrades
 * skip it. Upgrades are written to the record first and read back by the two refresh methods.
 * RefreshProgress also unlocks the skill, so a plain refresh can save the profile and open a
 * popup.
 */
#include "screens/SkillCellView.h"

#include <string>

#include "data/SkillTable.h"
#include "data/SpriteManager.h"
#include "data/User.h"
#include "data/UserSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/GameEvent.h"
#include "framework/NumberUtils.h"
#include "framework/Prefab.h"
#include "screens/PopupID.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/PopupUnlockSkill.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"

namespace {

// For refs to components, whose whole object is switched; the overload below takes refs to objects
// themselves. An empty ref is skipped.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}
void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
void SetText(const engine::Ref<engine::Text>& t, const std::string& text) {
    if (engine::Text* p = t.get()) p->SetText(text);
}
void SetSprite(const engine::Ref<engine::Image>& image, ItemID id) {
    const std::string* sprite = SpriteManager::Instance().GetSprite(id, 0);
    if (engine::Image* i = image.get()) i->SetSprite(sprite ? *sprite : "");
}
// Leaves the action as the button's one listener, so calling SetData again on a pooled cell does
// not make one press act twice. The caller stores the returned subscription; a missing button
// gives an empty one.
engine::Subscription Bind(SkillCellView* cell, const engine::Ref<engine::Button>& button,
                          void (SkillCellView::*action)()) {
    engine::Button* b = button.get();
    if (!b) return {};
    b->onClick.RemoveAllListeners();
    return b->onClick.AddListener(cell, action);
}

}  // namespace

void SkillCellView::Awake() {
    Item::Awake();
    if (!showVideo) showVideo = &MyGame::AdsManager::Video;
}

int SkillCellView::Level() const {
    return userSkill ? userSkill->CurrentLevel() : 0;
}

void SkillCellView::SetData(ItemID skill, ItemID heroIcon) {
    // Both fields are set first because the refresh methods read them. The record may be null;
    // level, price and counts then fall back to 0.
    skillID = skill;
    userSkill = User::Instance().GetSkill(skill);
    adsClick_ = Bind(this, btnAds, &SkillCellView::OnAds);
    upgradeClick_ = Bind(this, btnUpgrade, &SkillCellView::OnBtnUpgradeClick);
    RefreshProgress();
    // Listening again replaces the earlier listener, so the cell hears each change once.
    Listen(GameEvent::OnItemChanged, &SkillCellView::OnWatchAds);
    SetSprite(iconHero, heroIcon);
    SetSprite(iconSprite, skill);
    if (engine::Image* i = iconSprite.get()) i->SetFillAmount(1.0f);
    const SkillInfo* row = SkillTable::Find(skill);
    SetText(skillNameTxt, row ? std::string(row->description) : "");
    RefreshTexts();
}

void SkillCellView::RefreshTexts() {
    const int level = Level();
    const int price = userSkill ? userSkill->GoldUpgrade() : 0;
    SetText(txtLevel, "Level " + std::to_string(level));
    SetText(txtGoldUpgrade, NumberUtils::ToKMB(price));
    Show(maxLevelText, level >= UserSkill::MaxSkillLevel);
    // Must agree with the test in OnBtnUpgradeClick: at a price of 100, 100 gold shows the price
    // and 99 shows the video mark.
    const bool shortOfGold = User::Instance()[ItemID::Gold] < price;
    Show(textAds, shortOfGold);
    Show(txtGoldUpgrade, !shortOfGold);
    // A skill without a table row has no power to show.
    const SkillInfo* row = SkillTable::Find(skillID);
    const std::string power = row && userSkill ? std::to_string(userSkill->GetSkillPower()) : "";
    // Both texts get the same number because RefreshProgress shows one of them at a time.
    SetText(skillDmgTxt, power);
    SetText(txtPower, power);
    SetText(txtPlusPower, row && userSkill ? " +" + std::to_string(userSkill->GetUpgradePower()) : "");
}

void SkillCellView::RefreshProgress() {
    const bool unlocked = userSkill && userSkill->Unlocked();
    const int playing = User::Instance()[ItemID::PlayingLevel];
    const int need = userSkill ? userSkill->LevelToUnlock() : 0;
    const int watched = userSkill ? userSkill->AdsWatched() : 0;
    const int videos = userSkill ? userSkill->AdsToUnlock() : 0;
    // 2 of 3 videos fill the bar to about 0.67; a record that needs none gives 0 instead of a
    // division by zero.
    if (engine::Image* bar = progressBar.get())
        bar->SetFillAmount(videos > 0 ? static_cast<float>(watched) / static_cast<float>(videos) : 0.0f);
    SetText(progressText, std::to_string(watched) + "/" + std::to_string(videos));
    // One is added before comparing, so a need of 10 is met from a stored PlayingLevel of 9, while
    // 8 still shows the lock text.
    const bool levelReached = playing + 1 >= need;
    const bool reachable = levelReached && !unlocked;
    Show(progressBarParent, reachable);
    Show(btnAds, reachable);
    Show(selectedIcon, unlocked);
    SetText(lockText, "Unlock At Level " + std::to_string(need));
    Show(lockText, !levelReached && !unlocked);
    const bool capped = Level() >= UserSkill::MaxSkillLevel;
    // The upgrade button, the gain and skillDmgTxt show together; txtPower shows in exactly the
    // other cases, so the two power texts, which share a place, never overlap.
    Show(btnUpgrade, unlocked && !capped);
    Show(txtPlusPower, unlocked && !capped);
    Show(skillDmgTxt, unlocked && !capped);
    Show(txtPower, !unlocked || capped);
    // Kept last, since OnUnlock switches parts that were set above from the locked state. With 3
    // videos needed, a count of 2 waits and 3 unlocks.
    if (userSkill && !unlocked && watched >= videos) OnUnlock();
}

// Remembers the request number and the skill at the time of asking. Success and failure share one
// check, and the first answer to pass it uses the number up: for request 4 the field becomes 5, so
// neither a repeat nor the other callback can act. A newer request voids an older one the same
// way. Without a video source the failure path runs at once.
void SkillCellView::AskVideo(AdLocation at, void (SkillCellView::*then)()) {
    const int request = ++videoRequest_;
    const ItemID skill = skillID;
    engine::Ref<SkillCellView> self(this);
    // One answer per request, and none once the cell went back to its pool or shows another skill.
    auto live = [self, request, skill]() -> SkillCellView* {
        SkillCellView* c = self.get();
        if (!c || c->videoRequest_ != request || c->skillID != skill || !c->gameObject()->activeInHierarchy())
            return nullptr;
        ++c->videoRequest_;
        return c;
    };
    auto ok = [live, then] {
        if (SkillCellView* c = live()) (c->*then)();
    };
    auto fail = [live] {
        if (live()) PopupNotice::ShowVideoNotAvailable();
    };
    if (showVideo)
        showVideo(at, ok, fail);
    else
        fail();
}

void SkillCellView::OnAds() {
    if (!userSkill || userSkill->Unlocked()) return;
    AskVideo(AdLocation::UnlockSkill, &SkillCellView::OnUnlockVideo);
}

// Relies on OnAds having tested userSkill, which is not tested again here. A count going from 2 to
// 3 of 3 leads through RefreshProgress to OnUnlock.
void SkillCellView::OnUnlockVideo() {
    userSkill->SetAdsWatched(userSkill->AdsWatched() + 1);
    // The count is saved without an announcement: the cell looks at it itself rather than wait
    // for some later item change.
    RefreshProgress();
}

void SkillCellView::OnUnlock() {
    User& user = User::Instance();
    user.UnlockSkill(skillID);
    Show(btnAds, false);
    Show(progressBarParent, false);
    Show(btnUpgrade, true);
    GameEvent::OnCardNotice.Invoke();
    user.SetNextSkill(user.NextSkill() + 1);
    // Saved after both the unlock and the NextSkill step, so the stored profile holds the two
    // together.
    user.Save();
    OpenUnlockedPopup(skillID);
}

void SkillCellView::OnBtnUpgradeClick() {
    if (!userSkill || !userSkill->Unlocked() || Level() >= UserSkill::MaxSkillLevel) return;
    if (User::Instance()[ItemID::Gold] >= userSkill->GoldUpgrade())
        OnUpgrade();
    else
        AskVideo(AdLocation::AdsUpgradeSkill, &SkillCellView::OnUpgradeAds);
}

// Does not test the gold itself: OnBtnUpgradeClick does so before the call. The old price is paid
// before the raise: a price of 100 is taken first, and an increase of 20 then makes the next one
// 120.
void SkillCellView::OnUpgrade() {
    if (!userSkill) return;
    User& user = User::Instance();
    user(ItemID::Gold, AdLocation::None) -= userSkill->GoldUpgrade();
    user.UpgradeSkill(skillID);
    userSkill->SetGoldUpgrade(userSkill->GoldUpgrade() + userSkill->GetGoldInc());
    RefreshTexts();
    RefreshProgress();
}

void SkillCellView::OnUpgradeAds() {
    if (!userSkill) return;
    // The video is the payment, so no gold is taken and no new price is set here. Level 12 becomes
    // 22.
    userSkill->SetCurrentLevel(userSkill->CurrentLevel() + kVideoLevels);
    RefreshTexts();
    RefreshProgress();
}

void SkillCellView::OnSelectSkill() {
    if (userSkill && userSkill->Unlocked()) User::Instance().SetUsingSkill(skillID);
    if (engine::Button* b = btnSelectSkill.get())
        b->SetInteractable(User::Instance().UsingSkill() != skillID);
}

void SkillCellView::OnRefreshUsing(ItemID) {
    const bool inUse = User::Instance().UsingSkill() == skillID;
    Show(selectedIcon, inUse);
    if (engine::Button* b = btnSelectSkill.get()) b->SetInteractable(!inUse);
}

// Neither argument is read: RefreshProgress takes the level and counts afresh, whichever item
// changed.
void SkillCellView::OnWatchAds(ItemID, int) {
    // A cell back in its pool keeps listening; only a shown cell may unlock and open popups.
    if (gameObject()->activeInHierarchy()) RefreshProgress();
}

// The skill is captured by value and the method is static, so the popup's setup does not depend on
// the cell. Without a popup manager nothing opens, though OnUnlock has already unlocked the skill
// and saved.
void SkillCellView::OpenUnlockedPopup(ItemID skill) {
    if (PopupManager* popups = PopupManager::Instance())
        popups->OpenPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill,
                                            [skill](PopupUnlockSkill* p) { p->SetData(skill); });
}

engine::GameObject* SkillCellView::CreateTemplate() {
    return Kestor::GameCore::Prefab::CreateRect("SkillCellView", [](engine::GameObject& root) {
        auto* cell = root.AddComponent<SkillCellView>();
        cell->id = ItemID::SKillCellView;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({kWidth, kHeight});
        engine::Transform* t = root.transform();
        cell->skillImg = UiKit::Image("Bg", t, "panel_popup", {0, 0}, {kWidth, kHeight});
        cell->skillImg->SetRaycastTarget(false);
        cell->iconSprite = UiKit::Image("Icon", t, "", {-270, 70}, {200, 200});
        cell->iconSprite->SetRaycastTarget(false);
        cell->iconHero = UiKit::Image("Hero", t, "", {-270, -120}, {120, 120});
        cell->iconHero->SetRaycastTarget(false);
        const engine::TextAnchor left = engine::TextAnchor::MiddleLeft;
        cell->skillNameTxt = UiKit::Label("Name", t, "", UiKit::kBodySize, {90, 180}, {560, 90}, left);
        cell->txtLevel = UiKit::Label("Level", t, "", UiKit::kBodySize, {90, 100}, {560, 50}, left);
        UiKit::Label("PowerLabel", t, "Power", UiKit::kBodySize, {-40, 40}, {300, 50}, left);
        cell->skillDmgTxt = UiKit::Label("Damage", t, "", UiKit::kBodySize, {150, 40}, {160, 50}, left);
        cell->txtPlusPower = UiKit::Label("PlusPower", t, "", UiKit::kBodySize, {300, 40}, {140, 50}, left,
                                          engine::Color(0.4f, 0.9f, 0.4f, 1.0f));
        cell->txtPower = UiKit::Label("Power", t, "", UiKit::kBodySize, {150, 40}, {160, 50}, left);
        cell->lockText = UiKit::Label("Lock", t, "", UiKit::kBodySize, {90, -60}, {560, 50}, left,
                                      engine::Color(1.0f, 0.5f, 0.4f, 1.0f));
        engine::RectTransform* bar = UiKit::Rect("Progress", t, {90, -60}, {540, 44});
        // Keeping the parent object lets RefreshProgress switch background, fill and text
        // together. The lock text has the same place and shows only before the level is reached.
        cell->progressBarParent = bar->gameObject();
        UiKit::Image("Back", bar->transform(), "", {0, 0}, {540, 44}, engine::Color(0.1f, 0.1f, 0.15f, 1.0f))
            ->SetRaycastTarget(false);
        cell->progressBar = UiKit::Image("Fill", bar->transform(), "bar_progress", {0, 0}, {540, 44});
        cell->progressBar->SetRaycastTarget(false);
        cell->progressBar->SetType(engine::Image::Type::Filled);
        cell->progressBar->SetFillMethod(engine::Image::FillMethod::Horizontal);
        cell->progressText = UiKit::Label("Text", bar->transform(), "", 34.0f, {0, 0}, {540, 44});
        // BtnAds, BtnUpgrade and the cap text share one place, and so do the price and the video
        // mark on the button; the refresh methods decide which shows.
        cell->btnAds = UiKit::Button("BtnAds", t, "button_green", "WATCH VIDEO", {90, -170}, {420, 110});
        cell->btnUpgrade = UiKit::Button("BtnUpgrade", t, "button_yellow", "", {90, -170}, {420, 110});
        engine::Transform* up = cell->btnUpgrade->transform();
        UiKit::Label("Caption", up, "UPGRADE", 34.0f, {0, 24}, {400, 44});
        cell->txtGoldUpgrade = UiKit::Label("Price", up, "", 34.0f, {0, -24}, {400, 44});
        cell->textAds = UiKit::Label("Ads", up, "WATCH VIDEO", 34.0f, {0, -24}, {400, 44});
        cell->maxLevelText = UiKit::Label("Max", t, "MAX LEVEL", UiKit::kBodySize, {90, -170}, {420, 110});
        cell->selectedIcon = UiKit::Label("Unlocked", t, "UNLOCKED", 30.0f, {280, 100}, {220, 40}, left,
                                          engine::Color(0.4f, 0.9f, 0.4f, 1.0f))
                                 ->gameObject();
    });
}
