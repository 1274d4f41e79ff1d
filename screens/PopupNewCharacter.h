#pragma once
// Opens when a merge makes a hero the player had not unlocked yet: the hero in its victory pose,
// its base attack and hit points, and a gold bonus for a rewarded video that grows with the level.
#include <map>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/ItemID.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class SkeletonGraphic;
class Text;
class Transform;
}  // namespace engine
struct CharacterData;

class PopupNewCharacter : public Tovane::Core::Popup {
public:
    // The five equal parts of the bonus: four landed coins and one when all have landed.
    static constexpr int kCoins = 4;
    static constexpr int kParts = kCoins + 1;

    // Scene data.
    engine::Ref<engine::Text> txtTitle, atkTxt, hpText, goldAdsTxt;
    engine::Ref<engine::Button> btnCool, btnAds;
    engine::Ref<engine::Transform> heroTf;
    engine::Ref<engine::RectTransform> iconGold, goldRect;

    // Run-time state.
    const CharacterData* heroData = nullptr;
    int goldReward = 0;
    engine::Ref<engine::SkeletonGraphic> skeletonGraphic;
    std::map<ItemID, engine::Ref<engine::SkeletonGraphic>> spawnedHeros;
    bool isVisible = false;

    // The bonus at a playing level.
    static int GoldReward(int playingLevel) { return playingLevel * 1000 + 5000; }

    // Called by the opener before the popup shows.
    void SetData(const std::string& title, ItemID heroID, bool isNewHero);
    void ShowHeroGraphic(ItemID heroID);
    void OnAds();
    // Pays the bonus (once per SetData) and closes when the coins have landed.
    void OnClaim();
    void OnClose();

    static engine::GameObject* CreateTemplate();

private:
    bool paid_ = false;
    // Only the answer to the latest video request counts.
    int videoRequest_ = 0;
    engine::Subscription coolClick_, adsClick_;
};
