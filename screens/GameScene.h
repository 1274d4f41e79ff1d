#pragma once
// The game scene's controller and its screen (the heads-up display over the board): level, wave and
// gold; the buy and revival buttons; the gift after a lost level; the notice dots; the buttons that
// open the settings, pause, catalogue, shop, collection and cheat popups; and Play. The battle
// controller reaches it as its IGameScreen and calls Init once the board stands.
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "board/IGameScreen.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "framework/GameState.h"
#include "framework/ItemID.h"
#include "screens/BaseScene.h"
#include "units/overlays/IGameScene.h"

namespace engine {
class Animation;
class Button;
class CanvasGroup;
class GameObject;
class Image;
class RectTransform;
class SpriteRenderer;
class Text;
class Toggle;
}  // namespace engine

class BtnSpeedTimer;
class Slot;

class GameScene : public Tovane::Core::BaseScene, public IGameScreen, public IGameScene {
public:
    // The scene's screen while it lives; else the scene's BaseScene if it is one; else none.
    static GameScene* main();
    // The kept double-speed value.
    static inline float timeScale = 1.0f;

    // Hero buying and revival.
    ItemID meeleID = ItemID::None;
    ItemID rangeID = ItemID::None;
    int meeleGold = 0;
    int rangeGold = 0;
    // The living player units when Play was pressed (read by the reward wheel).
    std::vector<ItemID> playerUnitIDs;
    // The gift: its gold, its multiplier (2 to 4) and the 0 to 99 draw that placed its button.
    int quaGold = 0;
    int randomReward = 0;
    int randomIndex = 0;
    float waitDuration = 1.0f;
    glm::vec3 scale{0.9f, 0.9f, 0.0f};

    engine::Ref<engine::Camera> mainCamera;
    engine::Ref<engine::Animation> anim;
    engine::Ref<engine::Text> txtLevel;
    engine::Ref<engine::Text> txtGold;
    engine::Ref<engine::RectTransform> iconGold;
    engine::Ref<engine::GameObject> goldBG;
    engine::Ref<engine::Canvas> goldBGCanvas;
    engine::Ref<engine::Image> levelProgress;
    engine::Ref<engine::GameObject> levelProgressObject;

    engine::Ref<engine::Button> btnBuyMeele, btnBuyRange, btnBuyMeeleFree, btnBuyRangerFree;
    engine::Ref<engine::Image> iconMeele, iconRange, iconMeeleFree, iconRangeFree;
    engine::Ref<engine::Image> iconPiceMeele, iconPiceRange;
    engine::Ref<engine::Text> txtGoldMeele, txtGoldRange;
    engine::Ref<engine::GameObject> extraMeele, extraRange;

    engine::Ref<engine::Button> btnPlay, btnSetting, btnPause, btnCard, btnShop, btnCollection, btnCheat;
    engine::Ref<engine::Button> conQuaLeft, conQuaRight, quaBox;
    engine::Ref<engine::Text> conQuaLeftText, conQuaRightText;
    engine::Ref<engine::CanvasGroup> btnGroup;
    engine::Ref<engine::GameObject> noticeCard, noticeCollection, shopNotice;
    engine::Ref<engine::Canvas> sceneOverlayCanvas_, sceneOverlayCanvas2_;
    engine::Ref<engine::RectTransform> startMoveITemPos, endMoveITemPos;
    engine::Ref<engine::GameObject> skillGroup;
    // Double speed: the toggle (on = double), its picture and label, the video icon while it is
    // locked, and the unlock's countdown beside it.
    engine::Ref<engine::Toggle> btn_x2_Speed;
    engine::Ref<engine::Image> btnSpeedIcon;
    engine::Ref<engine::Text> txtSpeed;
    engine::Ref<engine::GameObject> iconSpeedAds;
    engine::Ref<BtnSpeedTimer> speedTimer;
    // Backgrounds, one sprite name per map index.
    std::vector<engine::Ref<engine::SpriteRenderer>> mapBG;
    engine::Ref<engine::SpriteRenderer> mapBGParent, arena;
    std::vector<std::string> mapsBGSprite, mapsBGSprite2, arenaBgs, mapsBgNoel, arenasBgNonel;

    // IGameScreen
    void Init() override;
    void SetLevelText(const std::string& text) override;
    void ShowButtons(bool show) override;
    void SetButtonsInteractable(bool on) override;
    void SetLevelProgress(float fill) override;
    void OnStart() override;
    void ShowFreeIcons() override;
    // IGameScene
    engine::Canvas* sceneOverlayCanvas() const override { return sceneOverlayCanvas_.get(); }
    engine::Canvas* sceneOverlayCanvas2() const override { return sceneOverlayCanvas2_.get(); }
    engine::Camera* GameCamera() const override { return mainCamera.get(); }
    // BaseScene
    engine::Canvas* OverlayCanvas() const override { return sceneOverlayCanvas_.get(); }
    float KeptTimeScale() const override { return timeScale; }

    // Hero buying and revival.
    void Refresh();
    Slot* GetAvailableSlot();
    Slot* GetAvailableMeleeSlot();
    Slot* GetAvailableRangeSlot();
    void OnBuyMeele();
    void OnBuyRange();
    void OnBuyAdsMeele();
    void OnBuyAdsRange();
    void ClaimMeele();
    void ClaimRange();
    void BuyMeeleFree();
    void BuyRangerFree();
    void ClaimMeeleFree();
    void ClaimRangerFree();

    void OnItemChanged(ItemID id, int val);
    void OnGameStateChanged(GameState state);
    void OnNoticeCard();
    void OnNoticeCollection();
    void OnNoticeShop();
    void QuaBay();
    void OnSetting();
    void OnPause();
    void OnCard();
    void OnShop();
    void OnOpenCollection();
    void QuaOnClick();
    void QuaBoxOnClick();
    void ActiveSkillGroup(bool isActive);
    // The skill launches (GameSceneSkills.cpp); false when nothing was launched (no object, or GUN
    // without an enemy), so the button stays ready.
    bool PlaySkillCAB(ItemID skillID);
    bool PlaySkillGUN(ItemID skillID);
    bool PlaySkillBALL(ItemID skillID);
    // The ICE strike, as a routine of its button: after duration, the band is hit, then stunned.
    engine::Routine WaitForStart(float duration);
    static constexpr float kIceHitDelay = 0.25f;
    static constexpr float kIceStunDelay = 0.6f;
    void ChangeBg();
    void ResetColor() {}
    void OnCheat();
    // One GET of the probe address of the service settings, with their timeout; action(true) when
    // it answers with a 2xx status, action(false) otherwise, from the frame loop. No address
    // configured: action(false) at once.
    void checkInternetConnection(std::function<void(bool)> action);
    // The double-speed toggle's listener: switches the speed once unlocked, else asks for a video.
    void OnSpeed(bool isOn);

    void Awake() override;
    void OnDestroy() override;

protected:
    void SceneStart() override;

private:
    void OpenFirstSkillCard();
    void ApplyBackgrounds();
    void OpenSetting(const std::string& mode);
    // The rest of Play once the connection is known.
    void OnConnectivity(bool online);
    // A buy or a revival changes the board: only before the battle.
    bool CanChangeBoard() const;
    void ClaimHero(bool melee, Slot* cell, ItemID hero);
    void BuyWithGold(bool melee);
    void BuyWithVideo(bool melee);
    // The toggle hidden and off, the lock shown as it is; the last step of Init.
    void ResetSpeed();
    void ApplySpeed(bool isOn);
    // The level is over: back to normal speed.
    void OnEndGameSpeed(bool isWin);

    // The buy buttons change their action at every refresh; one listener each.
    engine::Subscription buyMeeleClick_, buyRangeClick_;
};
