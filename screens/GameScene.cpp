/*
 * Runs the interface of the battle scene, from the waiting screen to the start of the fight.
 * SceneStart makes this the current screen and rolls the gold offer. Init fills labels and notices
 * from User and the managers, binds the buttons and subscribes to the events that keep them up to
 * date. OnStart notes the living player units and may ask for a connectivity check; OnConnectivity
 * then shows a notice or sets GameManager to Playing. Scene references may be empty, so the small
 * helpers test them before use.
 */
#include "screens/GameScene.h"

#include <cmath>
#include <string>

#include "board/GameManager.h"
#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/ShopManager.h"
#include "data/SkillTable.h"
#include "data/User.h"
#include "data/UserSkill.h"
#include "engine/anim/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/net/WebRequest.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/AudioAssistant.h"
#include "framework/GameEvent.h"
#include "framework/Item.h"
#include "framework/NumberUtils.h"
#include "screens/GoldPayout.h"
#include "screens/PopupCollection.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/PopupSetting.h"
#include "screens/TutorialManager.h"
#include "services/FirebaseRemote.h"
#include "services/ServiceSettings.h"
#include "units/MainCharacter.h"

namespace {

// The screen that main() hands out. SceneStart sets it, OnDestroy clears it, and main() looks for
// a new one when it is gone or about to go.
engine::Ref<GameScene> gMain;

// Kept in the engine's World and not in a static, so the flag belongs to that world's data.
struct NoProbeLogged {
    bool done = false;
};

void Show(const engine::Ref<engine::GameObject>& go, bool on) {
    if (engine::GameObject* g = go.get()) g->SetActive(on);
}
// The same for a component: its whole game object is switched, not just the component.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}
template <class C>
void SetScale(const engine::Ref<C>& c, const glm::vec3& s) {
    if (C* p = c.get()) p->transform()->SetLocalScale(s);
}
// Replaces the click listeners; the subscription lives as long as the screen.
void Bind(GameScene& screen, const engine::Ref<engine::Button>& button, void (GameScene::*action)()) {
    engine::Button* b = button.get();
    if (!b) return;
    // Without this, binding a button a second time would run its action twice for one tap.
    b->onClick.RemoveAllListeners();
    screen.Keep(b->onClick.AddListener(&screen, action));
}

// Width over height rounded to two decimals is 0.75.
bool TabletScreen() {
    const int h = engine::Screen::height();
    if (h <= 0) return false;
    // 1536 by 2048 gives 0.75 and 1640 by 2180 gives 0.752, rounded to 0.75, so both count; 1080
    // by 1920 gives 0.56 and does not. The exact comparison works because 75 / 100 is held without
    // error in binary.
    return std::nearbyint(static_cast<double>(engine::Screen::width()) / h * 100.0) / 100.0 == 0.75;
}

bool TallScreen() {
    const int w = engine::Screen::width();
    // At a width of 1080 this starts at a height of 2268, so 1080 by 2400 counts and 1080 by 1920
    // does not. A screen cannot pass this and TabletScreen, whose height is about 1.33 times its
    // width.
    return w > 0 && static_cast<double>(engine::Screen::height()) / w >= 2.1;
}

}  // namespace

// A screen with a destroy request is passed over although it still exists, so callers are not
// handed one on its way out. The result is null when the current scene is of another type.
GameScene* GameScene::main() {
    if (GameScene* g = gMain.get(); g && !g->IsDestroyRequested()) return g;
    gMain.reset();
    if (auto* g = dynamic_cast<GameScene*>(Tovane::Core::BaseScene::Instance())) gMain = g;
    return gMain.get();
}

void GameScene::SceneStart() {
    BaseScene::SceneStart();
    // Overwrites whatever was cached, so from here on main() gives this screen even if the one it
    // replaces has not been destroyed yet.
    gMain = this;
    QuaBay();
    meeleHeroDeadID.clear();
    rangerHeroDeadID.clear();
    Show(levelProgressObject, false);
    if (TabletScreen())
        for (const auto* b : {&btnBuyMeele, &btnPlay, &btnBuyRange}) SetScale(*b, scale);
    if (TallScreen()) {
        for (const auto* b : {&btnBuyMeele, &btnPlay, &btnBuyRange}) SetScale(*b, scale);
        // Tall screens get the same button scale as tablets, and a camera angle of their own
        // besides.
        if (engine::Camera* cam = mainCamera.get()) cam->SetFieldOfView(101.0f);
    }
    Show(goldBG, true);
}

void GameScene::OpenFirstSkillCard() {
    User& user = User::Instance();
    const SkillInfo* cab = SkillTable::Find(ItemID::CAB);
    // PlayingLevel counts from zero, hence the + 1: a skill with unlockLevel 5 matches at
    // PlayingLevel 4. It is a test for equality, so later levels do not open the catalogue.
    if (!cab || cab->unlockLevel != user.Get(ItemID::PlayingLevel) + 1) return;
    if (user.IsOpenPopupCard() || !FirebaseRemote::Instance().GetShowSkill()) return;
    // Not in a bonus level: its merge-line tutorial would cover the catalogue with a blocker that
    // takes every tap; the normal level at the same index opens it.
    if (const GameManager* manager = GameManager::Instance(); manager && manager->isLevelBonus) return;
    PopupManager* popups = PopupManager::Instance();
    if (!popups) return;
    popups->Open(PopupID::PopupCard, {});
    // The catalogue may have no template in this build: only a real opening counts.
    if (popups->IsPopupActive(PopupID::PopupCard)) user.SetIsOpenPopupCard(true);
}

void GameScene::QuaBay() {
    randomReward = engine::Random::Range(2, 5);
    // At PlayingLevel 3 with a factor of 2 this is (600 + 1000) * 2 = 3200.
    quaGold = (User::Instance().Get(ItemID::PlayingLevel) * 200 + 1000) * randomReward;
    // Both sides are hidden first, so at most one shows after a new roll.
    Show(conQuaLeft, false);
    Show(conQuaRight, false);
    // The amount above is rolled even then; only the offer on the screen is left out.
    if (GameManager::isWinning) return;
    AudioAssistant::PlaySound("SpawnQua");
    randomIndex = engine::Random::Range(0, 100);
    // Rolls up to and including 50 go left, the others right.
    const bool left = randomIndex <= 50;
    Show(left ? conQuaLeft : conQuaRight, true);
    if (engine::Text* t = (left ? conQuaLeftText : conQuaRightText).get())
        t->SetText(NumberUtils::ToKMB(quaGold));
}

void GameScene::Init() {
    engine::Time::SetTimeScale(1.0f);
    const CharacterDataManager& units = CharacterDataManager::Instance();
    // Picks the unit with the lowest mergeOrder. On a tie the earlier one in the list stays, and
    // an empty list gives ItemID::None.
    auto weakest = [](const std::vector<CharacterData>& line) {
        const CharacterData* best = nullptr;
        for (const CharacterData& d : line)
            if (!best || d.mergeOrder < best->mergeOrder) best = &d;
        return best ? best->id : ItemID::None;
    };
    meeleID = weakest(units.meelesMergerOrder);
    rangeID = weakest(units.rangesMergerOrder);
    User& user = User::Instance();
    meeleGold = user.GoldBuyMeele();
    rangeGold = user.GoldBuyRange();
    if (engine::CanvasGroup* g = btnGroup.get()) g->SetInteractable(true);

    // Each notice is worked out once by hand before its listener is added, since an event only
    // reports later changes.
    OnNoticeCard();
    Listen(GameEvent::OnCardNotice, &GameScene::OnNoticeCard);
    OnNoticeCollection();
    Listen(GameEvent::OnCollectionNotice, &GameScene::OnNoticeCollection);
    OnNoticeShop();
    Listen(GameEvent::OnShopNotice, &GameScene::OnNoticeShop);

    Bind(*this, btnPlay, &GameScene::OnStart);
    Bind(*this, btnSetting, &GameScene::OnSetting);
    Bind(*this, btnCard, &GameScene::OnCard);
    Bind(*this, btnBuyMeeleFree, &GameScene::BuyMeeleFree);
    Bind(*this, btnBuyRangerFree, &GameScene::BuyRangerFree);

    GameManager* manager = GameManager::Instance();
    // A bonus level leaves the label alone. Level and wave both count from zero: PlayingLevel 4,
    // Wave 1 and a waveCout of 3 give "LEVEL 5 - Wave 2/3". Without a map the wave reads 1.
    if (manager && !manager->isLevelBonus) {
        const LevelPrefab* map = manager->map.get();
        SetLevelText("LEVEL " + std::to_string(user.Get(ItemID::PlayingLevel) + 1) + " - Wave " +
                     std::to_string((map ? map->Wave : 0) + 1) + "/" + std::to_string(manager->waveCout));
    }
    if (engine::Text* t = txtGold.get()) t->SetText(NumberUtils::ToKMB(user.Get(ItemID::Gold)));
    Show(extraMeele, false);
    Show(extraRange, false);
    // The first-level tutorial brings Play back at its last step.
    const TutorialManager* tutorial = TutorialManager::Instance();
    Show(btnPlay, !tutorial || tutorial->showingTutID != TutID::Level1);
    ApplyBackgrounds();
    Refresh();

    Listen(GameEvent::OnGameStateChanged, &GameScene::OnGameStateChanged);
    Listen(GameEvent::OnDoiHinhChanged, &GameScene::Refresh);
    Listen(GameEvent::OnItemChanged, &GameScene::OnItemChanged);

    // Both sides share one handler, because only one is on the screen at a time and the amount is
    // the same.
    Bind(*this, conQuaRight, &GameScene::QuaOnClick);
    Bind(*this, conQuaLeft, &GameScene::QuaOnClick);
    Show(quaBox, false);
    Bind(*this, quaBox, &GameScene::QuaBoxOnClick);
    Bind(*this, btnCheat, &GameScene::OnCheat);
    Bind(*this, btnCollection, &GameScene::OnOpenCollection);
    Bind(*this, btnShop, &GameScene::OnShop);
    // Stays hidden until OnConnectivity lets the battle start.
    Show(btnPause, false);
    Bind(*this, btnPause, &GameScene::OnPause);
    ResetSpeed();
    // Only once game time is 1: the catalogue pauses, and its close gives back the time it found.
    OpenFirstSkillCard();
}

void GameScene::ApplyBackgrounds() {
    const int m = User::Instance().MapIndex();
    // Gives null for an index outside the list, and the renderers then keep the sprite they have.
    // The result points into the screen's own list, so it holds only while that list is unchanged.
    auto pick = [m](const std::vector<std::string>& list) -> const std::string* {
        if (m < 0 || static_cast<size_t>(m) >= list.size()) return nullptr;
        return &list[static_cast<size_t>(m)];
    };
    const bool noel = theme == Theme::Noel;
    // Noel swaps in its own lists for the map and the arena. The mapBGParent layer has no Noel
    // list and is left as it is.
    if (const std::string* s = pick(noel ? mapsBgNoel : mapsBGSprite))
        for (auto& r : mapBG)
            if (engine::SpriteRenderer* sr = r.get()) sr->SetSprite(*s);
    if (!noel)
        if (const std::string* s = pick(mapsBGSprite2))
            if (engine::SpriteRenderer* sr = mapBGParent.get()) sr->SetSprite(*s);
    if (const std::string* s = pick(noel ? arenasBgNonel : arenaBgs))
        if (engine::SpriteRenderer* sr = arena.get()) sr->SetSprite(*s);
}

// Changes only the mapBG renderers, from mapsBGSprite whatever the theme; the arena and
// mapBGParent are not touched.
void GameScene::ChangeBg() {
    const int m = User::Instance().MapIndex();
    if (m < 0 || static_cast<size_t>(m) >= mapsBGSprite.size()) return;
    for (auto& r : mapBG)
        if (engine::SpriteRenderer* sr = r.get()) sr->SetSprite(mapsBGSprite[static_cast<size_t>(m)]);
}

void GameScene::ActiveSkillGroup(bool isActive) {
    Show(skillGroup, isActive);
}

void GameScene::OnItemChanged(ItemID id, int val) {
    // The value counts from zero, so 6 reads "Level 7". During a bonus level the label is not
    // changed.
    if (id == ItemID::PlayingLevel && !GameManager::isPlayLevelBonus)
        SetLevelText("Level " + std::to_string(val + 1));
    if (id == ItemID::Gold) {
        // Gold whose coins are still flying reaches the counter as they land.
        if (engine::Text* t = txtGold.get()) t->SetText(NumberUtils::ToKMB(GoldPayout::Shown(val)));
        Refresh();
    }
}

void GameScene::OnGameStateChanged(GameState state) {
    // Only the move to Playing hides the interface; the other states leave it as it is.
    if (state != GameState::Playing) return;
    if (engine::Animation* a = anim.get()) a->Play("HideUI");
}

// The first skill in table order that is still locked decides alone, and later rows are not looked
// at. A skill with no saved record counts as locked. With unlockLevel 5 the mark shows from
// PlayingLevel 4, the level at which it can be gained. Once all are unlocked the mark goes off.
void GameScene::OnNoticeCard() {
    User& user = User::Instance();
    for (const SkillInfo& row : SkillTable::dictSkillsInfo) {
        if (row.skill == ItemID::Skill_None) continue;
        const UserSkill* s = user.GetSkill(row.skill);
        if (s && s->Unlocked()) continue;
        Show(noticeCard, user.Get(ItemID::PlayingLevel) >= row.unlockLevel - 1);
        return;
    }
    Show(noticeCard, false);
}

// While some entry of the collection is complete and not claimed.
void GameScene::OnNoticeCollection() {
    Show(noticeCollection, PopupCollection::AnyClaimable());
}

// From the third level on, while shop videos remain today.
void GameScene::OnNoticeShop() {
    const ShopManager* shop = ShopManager::Instance();
    // PlayingLevel counts from zero, so the third level is 2. With no ShopManager the test stops
    // at once and the mark is hidden.
    Show(shopNotice, shop && User::Instance().Get(ItemID::PlayingLevel) >= 2 &&
                         shop->AdsWatchToday() < ShopManager::MaxAdsPerDay);
}

void GameScene::OnSetting() {
    AudioAssistant::PlaySound("BtnClick");
    OpenSetting("Setting");
}

void GameScene::OnPause() {
    OpenSetting("Pause");
}

void GameScene::OpenSetting(const std::string& mode) {
    // The lambda takes its own copy of mode, so it does not depend on the caller's string.
    if (PopupManager* p = PopupManager::Instance())
        p->OpenPopup<PopupSetting>(PopupID::PopupSetting, [mode](PopupSetting* s) { s->SetData(mode); });
}

void GameScene::OnCard() {
    AudioAssistant::PlaySound("BtnClick");
    if (PopupManager* p = PopupManager::Instance()) p->Open(PopupID::PopupCard, {});
}

void GameScene::OnShop() {
    if (PopupManager* p = PopupManager::Instance()) p->Open(PopupID::PopupShop, {});
}

void GameScene::OnOpenCollection() {
    if (PopupManager* p = PopupManager::Instance()) p->Open(PopupID::PopupCollection, {});
}

void GameScene::OnCheat() {
    if (PopupManager* p = PopupManager::Instance()) p->Open(PopupID::PopupCheat, {});
}

void GameScene::QuaOnClick() {
    AudioAssistant::PlaySound("BtnClick");
    if (PopupManager* p = PopupManager::Instance()) p->Open(PopupID::PopupConQua, {});
}

void GameScene::QuaBoxOnClick() {
    QuaOnClick();
}

void GameScene::SetLevelText(const std::string& text) {
    if (engine::Text* t = txtLevel.get()) t->SetText(text);
}

void GameScene::ShowButtons(bool show) {
    if (engine::CanvasGroup* g = btnGroup.get()) g->gameObject()->SetActive(show);
    // The cheat button takes the hidden buttons' place.
    Show(btnCheat, !show);
}

// Unlike ShowButtons this leaves the buttons in sight and only stops them from answering.
void GameScene::SetButtonsInteractable(bool on) {
    if (engine::CanvasGroup* g = btnGroup.get()) g->SetInteractable(on);
}

void GameScene::SetLevelProgress(float fill) {
    if (engine::Image* i = levelProgress.get()) i->SetFillAmount(fill);
}

void GameScene::OnStart() {
    AudioAssistant::PlaySound("BtnClick");
    Show(levelProgressObject, true);
    // Emptied first because OnStart can run again after a failed check, and the same units would
    // then be listed twice.
    playerUnitIDs.clear();
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (c->characterSide == CharacterSide::Player && c->hp() > 0) playerUnitIDs.push_back(c->id);
    });
    GameManager* manager = GameManager::Instance();
    const bool bonus = manager && manager->isLevelBonus;
    // A bonus level goes straight on, and so does any level when the remote setting is off.
    if (FirebaseRemote::Instance().GetCheckInternet() && !bonus) {
        // A second Play while the check runs would start the battle twice.
        SetButtonsInteractable(false);
        // The answer can come after this screen is gone. The reference is then empty and the
        // answer is dropped.
        engine::Ref<GameScene> self(this);
        checkInternetConnection([self](bool online) {
            if (GameScene* s = self.get()) s->OnConnectivity(online);
        });
        return;
    }
    OnConnectivity(true);
}

// Passes true to the action only for a successful request. With no address to ask, the action runs
// before this function returns; otherwise it runs from the request's callback, so callers must be
// ready for both.
void GameScene::checkInternetConnection(std::function<void(bool)> action) {
    const ServiceSettings settings = ServiceSettings::Current();
    if (settings.probeUrl.empty()) {
        // Nothing to ask: the game cannot know it is online. Said once a run.
        if (bool& logged = engine::World::Current().Get<NoProbeLogged>().done; !logged) {
            logged = true;
            engine::Debug::LogWarning("GameScene: no connectivity probe configured (\"probe_url\" in " +
                                      std::string(ServiceSettings::kFile) + "); taken as offline");
        }
        // For OnStart this means the connection notice instead of a battle.
        if (action) action(false);
        return;
    }
    engine::WebRequest::Get(settings.probeUrl, settings.probeTimeout,
                            [action = std::move(action)](const engine::WebResponse& r) {
                                if (r.result != engine::WebResponse::Result::Success)
                                    engine::Debug::Log("GameScene: connectivity check failed: " + r.error);
                                if (action) action(r.result == engine::WebResponse::Result::Success);
                            });
}

// The one way into a battle from the Play button, with or without a check.
void GameScene::OnConnectivity(bool online) {
    if (!online) {
        if (PopupManager* p = PopupManager::Instance())
            p->OpenPopup<PopupNotice>(PopupID::PopupNotice, [](PopupNotice* n) {
                n->SetData("Connection Error", "Plase check your internet connection to continue playing");
            });
        // Takes back the lock that OnStart set before the check, so Play can be tapped again.
        if (engine::CanvasGroup* g = btnGroup.get()) g->SetInteractable(true);
        return;
    }
    Show(btnPause, true);
    Show(btn_x2_Speed, true);
    // The overlay canvas is shown only now, once the battle is certain to start.
    if (engine::Canvas* c = sceneOverlayCanvas_.get()) c->SetHidden(false);
    if (AudioAssistant* audio = AudioAssistant::main()) audio->PlayMusic("Battle");
    GameManager* manager = GameManager::Instance();
    if (manager) {
        manager->ClearCanMergeFx();
        manager->SetState(GameState::Playing);
    }
    // Sent after the manager has been told to play, and also when there is no manager.
    GameEvent::OnStartGame.Invoke();
}

void GameScene::Awake() {
    BaseScene::Awake();
    // A new scene starts at normal speed with the toggle off, also when it replaces a scene that
    // ran at double speed (a reload in the middle of a battle).
    timeScale = 1.0f;
    Register(this, this);
}

void GameScene::OnDestroy() {
    // When scenes are swapped, the new screen may already have put itself here. Clearing without
    // the test would wipe its entry.
    if (gMain.get() == this) gMain.reset();
    BaseScene::OnDestroy();
}
