#pragma once
// One active skill's button on the game screen: shown from the fifth level on, covered by its lock
// while the skill is locked (a rewarded video opens it once the level allows), greyed by its
// cooldown after each launch, and pressed to have the game screen launch the skill. It fires only
// while the battle runs.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/ItemID.h"

namespace engine {
class Button;
class Image;
}  // namespace engine

class ButtonSkill : public engine::Component {
public:
    // The first PlayingLevel at which the buttons show.
    static constexpr int kShowAfterLevel = 3;
    static constexpr const char* kLockedMessage = "You need unlock skill first";

    // Scene data.
    ItemID skillID = ItemID::None;
    engine::Ref<engine::Button> btnPlaySkill, btnLockSkill;
    float cooldown = 10.0f;
    engine::Ref<engine::Image> imgSkill, imgAds, ingIconSkillLock;
    std::string matGray = "Grey";
    int levelRequid = 0;

    bool isReady = true;
    float timer = 0.0f;
    bool isUnlock = false;

    void PlaySkill(ItemID id);
    void UnlockSkill();
    void LockSkill(const std::string& mess);
    void OnItemChange(ItemID id, int cout);

    void Start() override;
    void Update() override;

private:
    void ShowLock();
    engine::Subscription playClick_, lockClick_;
};
