#pragma once
// A skill's cell in the catalogue. A skill goes from locked (the level needed shows) to unlockable
// (videos watched toward the unlock, and the video button) to unlocked (the upgrade button: gold
// when the player has enough, else a video worth ten levels) to capped at the top level.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/Item.h"
#include "framework/ItemID.h"
#include "services/AdLocation.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine
class UserSkill;

class SkillCellView : public Zarnet::Item {
public:
    using Callback = std::function<void()>;
    static constexpr float kWidth = 810.0f;
    static constexpr float kHeight = 480.0f;
    // Levels a video upgrade gives.
    static constexpr int kVideoLevels = 10;

    // Scene data.
    engine::Ref<engine::Text> skillNameTxt, txtLevel, skillDmgTxt, txtPower, txtPlusPower, txtGoldUpgrade;
    engine::Ref<engine::Text> textAds, maxLevelText, progressText, lockText;
    engine::Ref<engine::Image> iconSprite, iconHero, progressBar, skillImg;
    engine::Ref<engine::GameObject> progressBarParent, selectedIcon;
    engine::Ref<engine::Button> btnAds, btnUpgrade, btnSelectSkill;
    // How a rewarded video is asked for (the ad manager's).
    std::function<void(AdLocation, Callback, Callback)> showVideo;

    ItemID skillID = ItemID::None;
    // The profile's record of the skill; the profile outlives every cell.
    UserSkill* userSkill = nullptr;

    void SetData(ItemID skill, ItemID heroIcon);
    // The cell's state from the record; unlocks the skill once enough videos were watched.
    void RefreshProgress();
    void OnAds();
    void OnBtnUpgradeClick();
    void OnUpgrade();
    void OnUpgradeAds();
    void OnUnlock();
    void OnSelectSkill();
    void OnRefreshUsing(ItemID id);
    void OnWatchAds(ItemID id, int value);

    void Awake() override;

    // The pooled cell's template (ItemID SKillCellView).
    static engine::GameObject* CreateTemplate();

private:
    // Level, power and price texts, and which of the price and the video mark shows.
    void RefreshTexts();
    // Runs `then` on this cell if it still shows `skill` when the video answers.
    void AskVideo(AdLocation at, void (SkillCellView::*then)());
    int Level() const;
    void OnUnlockVideo();
    static void OpenUnlockedPopup(ItemID skill);

    int videoRequest_ = 0;
    engine::Subscription adsClick_, upgradeClick_;
};
