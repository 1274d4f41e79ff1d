/*
 * Runs the reward wheel from a level's result to what follows it. SetData stores the result and
 * clears paid_; it must come before OnShow, which picks the animation and confetti by isWin.
 * Update turns the arrow, and SetSpinIdx turns the cell under it into mulReward. A claim stops the
 * wheel and asks for a video, a decline skips that; both end in OnClaim, which pays once and
 * leaves the call of Close to the payout. paid_ bars a second payment, videoRequest_ bars late
 * video answers, and isContinue and _isRotate end the effects and the sound.
 */
#include "screens/PopupSpin.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "board/GameManager.h"
#include "data/CharacterData.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "framework/ContentPoolable.h"
#include "framework/NumberUtils.h"
#include "screens/GameScene.h"
#include "screens/GoldPayout.h"
#include "screens/Loader.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/PopupSpinTemplate.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"
#include "units/SpineGraphicUtils.h"

engine::GameObject* PopupSpin::CreateTemplate() {
    return PopupSpinTemplate::Create();
}

int PopupSpin::CellAtAngle(float degrees) {
    // fmod keeps the sign, so -7 becomes 353 by the addition. A tiny negative can round up to
    // exactly 360 there, hence the second test. Cells rise as the angle falls: 353 gives 7 / 45,
    // cell 0; 311 gives 49 / 45, cell 1; 0 gives 8, which the modulo brings back to cell 0.
    float z = std::fmod(degrees, 360.0f);
    if (z < 0.0f) z += 360.0f;
    if (z >= 360.0f) z = 0.0f;
    return static_cast<int>((360.0f - z) / 45.0f) % kCells;
}

PopupSpin::Split PopupSpin::SplitPayout(int gold) {
    // 1230 gold gives 24 coins, capped at 10, and a rest of 730; 120 gives 2 coins and 20. A
    // negative amount gives no coins and stays whole in the rest.
    Split s;
    s.coins = std::clamp(gold / kCoinValue, 0, kMaxCoins);
    s.rest = gold - kCoinValue * s.coins;
    return s;
}

ItemID PopupSpin::StrongestHero(const std::vector<ItemID>& units) {
    ItemID best = ItemID::None;
    int bestOrder = 0;
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    for (ItemID id : units) {
        const CharacterData* d = registry.Get(id);
        if (!d) continue;
        // The None test lets the first known unit in even when its mergeOrder is below the
        // starting 0.
        if (best == ItemID::None || d->mergeOrder >= bestOrder) {
            best = id;
            bestOrder = d->mergeOrder;
        }
    }
    return best == ItemID::None ? ItemID::A : best;
}

int PopupSpin::ParseMultiplier(const std::string& caption) {
    std::string digits;
    for (char c : caption)
        if (c != 'x') digits += c;
    // stoi throws on text without a leading number and on a number too large for int; both count
    // as 1, so the cell pays the plain reward.
    try {
        return std::stoi(digits);
    } catch (const std::exception&) {
        return 1;
    }
}

void PopupSpin::Awake() {
    Popup::Awake();
    // A showVideo set before Awake is kept.
    if (!showVideo) showVideo = &MyGame::AdsManager::Video;
}

void PopupSpin::SetSpinIdx(int cell) {
    // While the arrow stays within a cell this returns at once, so lights and text are touched
    // only on a change.
    if (cell == _spinIdx || cell < 0 || cell >= kCells) return;
    _spinIdx = cell;
    const size_t i = static_cast<size_t>(cell);
    // A cell without a multiplier counts as 1: a reward of 200 becomes 600 on a 3 and stays 200
    // here.
    mulReward = reward * (i < muls.size() ? muls[i] : 1);
    for (auto& light : lights)
        if (engine::GameObject* go = light.get()) go->SetActive(false);
    if (i < lights.size())
        if (engine::GameObject* go = lights[i].get()) go->SetActive(true);
    if (engine::Text* t = txtReward.get()) t->SetText(NumberUtils::ToKMB(mulReward));
}

void PopupSpin::SetIsRotate(bool on) {
    _isRotate = on;
    // A stop and a restart in the same frame (a video that fails at once) leave the loop playing:
    // it only ends once it has seen the wheel stand, so there is never a second one.
    if (!on || !spinSound_.expired()) return;
    // The sound's condition owns this token and spinSound_ only watches it, so the loop counts as
    // playing until the condition is dropped.
    auto alive = std::make_shared<int>(0);
    spinSound_ = alive;
    engine::Ref<PopupSpin> self(this);
    AudioAssistant::PlaySoundWhile("LuckySpin", [self, alive] {
        PopupSpin* p = self.get();
        return p && p->_isRotate && p->gameObject()->activeInHierarchy();
    });
}

void PopupSpin::SetData(bool _isWin, int _reward) {
    isWin = _isWin;
    reward = _reward;
    // Holds the plain reward until the first Turn after OnShow picks a cell.
    mulReward = _reward;
    paid_ = false;
    if (engine::Text* t = txtEarn.get()) t->SetText("Collect +" + NumberUtils::ToKMB(_reward));
    if (engine::GameObject* g = titleWinBG.get()) g->SetActive(_isWin);
    if (engine::GameObject* g = titleLoseBG.get()) g->SetActive(!_isWin);
}

void PopupSpin::OnShow() {
    Popup::OnShow();
    // No cell is -1, so the first Turn refreshes light, mulReward and text even if the arrow rests
    // on the same cell as last time.
    _spinIdx = -1;
    isContinue = true;
    SetIsRotate(true);
    StartCoroutine(IE_NoThanks());
    if (engine::Button* b = btnClaim.get()) {
        b->onClick.RemoveAllListeners();
        claimClick_ = b->onClick.AddListener(this, &PopupSpin::OnClaimClick);
    }
    if (engine::Button* b = btnNoThanks.get()) {
        b->gameObject()->SetActive(false);
        b->onClick.RemoveAllListeners();
        noThanksClick_ = b->onClick.AddListener(this, &PopupSpin::OnNoThanks);
    }
    GameScene* scene = GameScene::main();
    if (scene)
        if (engine::Button* gift = scene->quaBox.get()) gift->gameObject()->SetActive(false);
    if (isWin) StartCoroutine(IE_PlayFxHoaGiay());
    // Without a scene the list is empty and StrongestHero falls back to A.
    heroId = StrongestHero(scene ? scene->playerUnitIDs : std::vector<ItemID>{});
    ShowHeroGraphic(heroId, isWin ? AnimID::Victory : AnimID::Idle,
                    CharacterDataManager::Instance().Get(heroId));
    GameManager* manager = GameManager::Instance();
    engine::Transform* coinAt = fxCoinSpin.get();
    if (manager && manager->isLevelBonus && coinAt && HasTemplate(ItemID::fx_coin)) {
        Zarnet::Item* fx = Kestor::GameCore::ContentPoolable::Emit(ItemID::fx_coin);
        fx_coin = fx;
        if (fx) {
            fx->transform()->SetParent(coinAt, false);
            fx->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            fx->transform()->SetPosition(coinAt->position());
        }
    }
}

void PopupSpin::Update() {
    if (_isRotate) Turn();
}

void PopupSpin::Turn() {
    engine::RectTransform* a = arrow.get();
    if (!a) return;
    // A falling z turns the arrow clockwise, toward higher cells. The step is per frame, not per
    // second: at 7 degrees, a cell of 45 lasts 6 or 7 frames.
    const float z = a->transform()->eulerAngles().z - rotateSpeed;
    a->transform()->SetRotation(glm::angleAxis(glm::radians(z), glm::vec3(0.0f, 0.0f, 1.0f)));
    SetSpinIdx(CellAtAngle(a->transform()->localEulerAngles().z));
}

void PopupSpin::OnClaimClick() {
    if (paid_) return;
    // With the wheel still, mulReward stays at the cell the player stopped on until the video
    // answers.
    SetIsRotate(false);
    // Say this request is 1: the first answer makes settle raise videoRequest_ to 2, so a second
    // answer carrying 1 is refused. Another click or a decline raises it too, which voids older
    // requests. The reference covers an answer that arrives after the popup is gone.
    const int request = ++videoRequest_;
    engine::Ref<PopupSpin> self(this);
    // Only the first answer to the latest request counts.
    auto settle = [self, request]() -> PopupSpin* {
        PopupSpin* p = self.get();
        if (!p || p->videoRequest_ != request) return nullptr;
        ++p->videoRequest_;
        return p;
    };
    auto ok = [settle] {
        if (PopupSpin* p = settle()) p->OnClaim(p->mulReward);
    };
    auto fail = [settle] {
        PopupSpin* p = settle();
        if (!p || p->paid_) return;
        PopupNotice::ShowVideoNotAvailable();
        p->SetIsRotate(true);
    };
    if (showVideo)
        showVideo(AdLocation::Spin, ok, fail);
    else
        fail();
}

void PopupSpin::OnNoThanks() {
    if (paid_) return;
    // A video still on its way can no longer pay.
    ++videoRequest_;
    OnClaim(reward);
    if (MyGame::AdsManager* ads = MyGame::AdsManager::Instance()) ads->TryToShowInterstitial("spin_no_thank");
}

void PopupSpin::OnClaim(int claimGold) {
    if (paid_) return;
    // Set before the payout starts, so a claim or decline while the coins fly returns at the top.
    paid_ = true;
    const Split split = SplitPayout(claimGold);
    engine::Ref<PopupSpin> self(this);
    GoldPayout::Request pay;
    pay.parts = {split.coins, kCoinValue, split.rest};
    pay.from = GoldPayout::StartAt(iconGold.get(), goldRect.get(), isVisible);
    pay.onShown = [self](int shown) {
        if (PopupSpin* p = self.get()) p->displayedGold = shown;
    };
    pay.onClose = [self] {
        if (PopupSpin* p = self.get()) p->Close();
    };
    GoldPayout::Pay(std::move(pay));
}

void PopupSpin::Close() {
    // Once per close: a hidden wheel (a scene change) or one already closing leads nowhere.
    if (isClosing() || !gameObject()->activeInHierarchy()) return;
    Popup::Close();
    isContinue = false;
    SetIsRotate(false);
    if (Zarnet::Item* fx = fx_coin.get()) fx->Kill();
    fx_coin.reset();
    if (!OfferBonusLevel()) LoadGameScene();
}

bool PopupSpin::OfferBonusLevel() {
    if (!FirebaseRemote::Instance().GetShowBonusLevel()) return false;
    const int level = User::Instance()[ItemID::PlayingLevel];
    const auto& records = GridCreator::Instance().levelBonusDatas;
    const bool recorded = std::any_of(records.begin(), records.end(),
                                      [level](const LevelBonusData& d) { return d.level == level; });
    if (!recorded || GridCreator::GetLevelBossComplete(level)) return false;
    // The offer records itself when it is answered.
    PopupManager* popups = PopupManager::Instance();
    // Open's result is judged by IsPopupActive: true means the offer is up, and Close then must
    // not load the scene over it.
    if (popups) popups->Open(PopupID::PopupBonusLevel, {});
    if (popups && popups->IsPopupActive(PopupID::PopupBonusLevel)) return true;
    // Never a dead end: without the offer the next level starts, and it is not tried again.
    GridCreator::SetLevelBossComplete(level);
    engine::Debug::LogWarning("PopupSpin: the bonus-level offer could not open; loading the next level");
    return false;
}

void PopupSpin::LoadGameScene() {
    if (Tovane::Core::Loader* loader = Tovane::Core::Loader::Instance())
        loader->LoadScene("GameScene");
    else
        engine::SceneManager::LoadScene("GameScene");
}

// Asked before each Emit in this class, so the pool is not asked for an effect without a prefab.
bool PopupSpin::HasTemplate(ItemID id) {
    return Kestor::GameCore::Content::GetPrefab<Zarnet::Item>(std::function<bool(Zarnet::Item*)>(
               [id](Zarnet::Item* item) { return item->id == id; })) != nullptr;
}

void PopupSpin::ShowHeroGraphic(ItemID heroID, AnimID animID, const CharacterData* heroData) {
    // Cached graphics are all hidden first, so one hero shows at a time.
    for (auto& [id, graphic] : spawnedHeros)
        if (engine::SkeletonGraphic* g = graphic.get()) g->gameObject()->SetActive(false);
    // An entry whose graphic is gone fails the last test; a new one is spawned below and replaces
    // it.
    if (auto it = spawnedHeros.find(heroID); it != spawnedHeros.end() && it->second) {
        engine::SkeletonGraphic* g = it->second.get();
        g->SetSkin(1);
        g->gameObject()->SetActive(true);
        return;
    }
    engine::Transform* parent = heroTf.get();
    if (!heroData || !parent) return;
    engine::SkeletonGraphic* g = SpineGraphicUtils::Spawn(heroID, 1, animID, 10, parent);
    if (!g) return;
    engine::Transform* tf = g->transform();
    tf->SetLocalPosition(glm::vec3(0.0f));
    tf->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    tf->SetLocalScale({2.0f, 2.0f, 1.0f});
    tf->SetAsLastSibling();
    spawnedHeros[heroID] = g;
    skeletonGraphic = g;
}

engine::Routine PopupSpin::IE_NoThanks() {
    // Waiting first also lets OnShow hide the button before it is shown here.
    co_yield engine::WaitForSeconds{kNoThanksDelay};
    if (engine::Button* b = btnNoThanks.get()) b->gameObject()->SetActive(true);
}

engine::Routine PopupSpin::IE_PlayFxHoaGiay() {
    while (isContinue) {
        co_yield engine::WaitForSeconds{1.0f};
        // Close or OnDisable may have cleared isContinue during the wait.
        if (!isContinue) co_return;
        // The wait opens each round, so skipping one retries a second later instead of looping
        // without a yield.
        if (fxHoaGiayPos.empty()) continue;
        GameManager* manager = GameManager::Instance();
        ItemID id = ItemID::fx_hoa_giay;
        if (manager && manager->isLevelBonus) {
            const auto& fireworks = ItemType::listFxFireWorks();
            if (!fireworks.empty())
                id = fireworks[static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(fireworks.size())))];
        }
        engine::Transform* at =
            fxHoaGiayPos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fxHoaGiayPos.size())))]
                .get();
        if (!at || !HasTemplate(id)) continue;
        if (Zarnet::Item* fx = Kestor::GameCore::ContentPoolable::Emit(id)) {
            fx->transform()->SetParent(at, false);
            fx->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            fx->transform()->SetLocalPosition(glm::vec3(0.0f));
        }
    }
}

void PopupSpin::OnDisable() {
    // Covers a hide that bypasses Close: the confetti loop ends and the sound's condition turns
    // false.
    isContinue = false;
    _isRotate = false;
    Popup::OnDisable();
}
