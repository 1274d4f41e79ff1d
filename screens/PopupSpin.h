#pragma once
// The reward wheel that ends every level: the level's gold, eight cells with a multiplier each and
// an arrow turning over them. The player claims the gold times the cell under the arrow with a
// rewarded video, or (after 2 s) takes the plain gold. The gold flies to the game screen's
// counter; then the bonus-level offer opens or the game scene loads the next level.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "data/AnimTypes.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/ItemID.h"
#include "screens/Popup.h"
#include "services/AdLocation.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine
namespace Zarnet {
class Item;
}
struct CharacterData;

class PopupSpin : public Tovane::Core::Popup {
public:
    using Callback = std::function<void()>;
    static constexpr int kCells = 8;
    static constexpr int kCoinValue = 50;
    static constexpr int kMaxCoins = 10;
    static constexpr float kNoThanksDelay = 2.0f;

    // A bonus level picked by the debug options; -1 for none.
    static inline int cheatLevelBonus = -1;

    // Scene data.
    engine::Ref<engine::RectTransform> arrow;
    std::vector<engine::Ref<engine::Text>> cellTxts;
    std::vector<int> muls;
    std::vector<engine::Ref<engine::GameObject>> lights;
    engine::Ref<engine::Text> txtEarn, txtReward;
    engine::Ref<engine::Button> btnClaim, btnNoThanks;
    engine::Ref<engine::GameObject> titleWinBG, titleLoseBG;
    engine::Ref<engine::Transform> heroTf;
    std::vector<engine::Ref<engine::Transform>> fxHoaGiayPos;
    engine::Ref<engine::Transform> fxCoinSpin;
    engine::Ref<engine::RectTransform> iconGold, goldRect;
    float rotateSpeed = 7.0f;  // degrees a frame
    // How a rewarded video is asked for (the ad manager's).
    std::function<void(AdLocation, Callback, Callback)> showVideo;

    // Run-time state.
    int reward = 0;
    int mulReward = 0;
    bool isWin = false;
    ItemID heroId = ItemID::None;
    engine::Ref<Zarnet::Item> fx_coin;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    std::map<ItemID, engine::Ref<engine::SkeletonGraphic>> spawnedHeros;
    bool isContinue = true;
    bool isVisible = false;
    // The gold the counter shows while the coins land (the profile has it all already).
    int displayedGold = 0;

    // The wheel's template (PopupSpinTemplate::Create).
    static engine::GameObject* CreateTemplate();

    // The cell under an arrow at a local angle in degrees (any value; taken modulo 360).
    static int CellAtAngle(float degrees);
    // Coins of 50 (at most ten) and the rest paid when they have landed.
    struct Split {
        int coins = 0;
        int rest = 0;
    };
    static Split SplitPayout(int gold);
    // The unit of highest merge order, the later one on a tie; A for none.
    static ItemID StrongestHero(const std::vector<ItemID>& units);
    // "x3" reads 3; every "x" is dropped.
    static int ParseMultiplier(const std::string& caption);

    int spinIdx() const { return _spinIdx; }
    void SetSpinIdx(int cell);
    bool isRotate() const { return _isRotate; }
    void SetIsRotate(bool on);
    // The gold of this level has been paid (by claim or decline).
    bool paid() const { return paid_; }

    void SetData(bool _isWin, int _reward);
    void OnShow() override;
    void Close() override;
    void OnClaimClick();
    void OnNoThanks();
    void OnClaim(int claimGold);
    void ShowHeroGraphic(ItemID heroID, AnimID animID, const CharacterData* heroData);
    engine::Routine IE_NoThanks();
    engine::Routine IE_PlayFxHoaGiay();

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void Turn();
    // Step 4 of a close: true when the bonus-level offer opened.
    bool OfferBonusLevel();
    static void LoadGameScene();
    static bool HasTemplate(ItemID id);

    int _spinIdx = -1;
    bool _isRotate = false;
    bool paid_ = false;
    // One claim's answer at a time: a late second answer to a request is ignored.
    int videoRequest_ = 0;
    // Alive while our "LuckySpin" loop plays.
    std::weak_ptr<void> spinSound_;
    engine::Subscription claimClick_, noThanksClick_;
};
