#include "app/AutoPlayer.h"

#include <map>
#include <vector>

#include "board/GameManager.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemoryUse.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "screens/GameScene.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupManager.h"
#include "screens/PopupSpin.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace app {
namespace {

// A tap on a button a person could tap: shown, and taking taps.
bool Press(engine::Button* button) {
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    button->onClick.Invoke();
    return true;
}

bool Mergeable(const Slot* cell) {
    const MainCharacter* unit = cell ? cell->content() : nullptr;
    return unit && unit->hp() > 0 && ItemType::CanMerge(unit->id) &&
           ItemType::NextMerge(unit->id) != ItemID::None;
}

}  // namespace

std::string AutoPlayer::Line(int level, bool won, int reward, int gold, int64_t frames) {
    return "level " + std::to_string(level) + (won ? " win" : " lose") + " reward " + std::to_string(reward) +
           " gold " + std::to_string(gold) + " frames " + std::to_string(frames);
}

std::string AutoPlayer::MemoryLine(int played, uint64_t peakBytes) {
    return "memory after " + std::to_string(played) + " levels peak " + std::to_string(peakBytes >> 20) +
           " MiB";
}

void AutoPlayer::Tick() {
    if (finished() || stuck_) return;
    const engine::Scene* scene = engine::SceneManager::GetActiveScene();
    if (!scene) return;
    if (scene->name() == "SplashScene")
        TickSplash();
    else if (scene->name() == "GameScene")
        TickGame();
}

void AutoPlayer::TickSplash() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupActive(PopupID::PopupGDPR)) return;
    if (engine::Time::frameCount() < nextAction_) return;
    if (auto* consent = popups->GetPopup<PopupGDPR>(PopupID::PopupGDPR); consent && !consent->isClosing())
        if (Press(agree_ ? consent->btnAgree.get() : consent->btnNoThank.get()))
            nextAction_ = engine::Time::frameCount() + kActionGap;
}

void AutoPlayer::TickGame() {
    GameManager* manager = GameManager::Instance();
    if (!manager) return;
    const int64_t now = engine::Time::frameCount();
    // Every level is a fresh load of the game scene, so a new scene is a new level.
    const int handle = engine::SceneManager::GetActiveScene()->handle();
    if (handle != sceneHandle_) {
        sceneHandle_ = handle;
        levelStart_ = now;
        levelIndex_ = User::Instance().Get(ItemID::PlayingLevel) + 1;
        reported_ = false;
        buyMeleeNext_ = true;
        nextAction_ = now + kActionGap;
    }
    if (!reported_ && now - levelStart_ > kLevelFrameLimit) {
        stuck_ = true;
        std::fprintf(out_, "level %d did not end in %lld frames\n", levelIndex_,
                     static_cast<long long>(kLevelFrameLimit));
        std::fflush(out_);
        return;
    }
    if (now < nextAction_) return;
    if (TakeWheel()) return;
    PopupManager* popups = PopupManager::Instance();
    if (popups && popups->hasPopup()) {
        // Anything else in the way (a notice, an offer) is sent away as the Back key would.
        if (!popups->IsPopupActive(PopupID::PopupSpin)) popups->CloseCurrentPopup();
        nextAction_ = now + kActionGap;
        return;
    }
    if (manager->state() != GameState::Prepare) return;
    if (manager->isLevelBonus) {
        if (!manager->battleRequested()) DrawMergeLine(*manager);
        nextAction_ = now + kActionGap;
        return;
    }
    if (!Prepare(*manager)) {
        GameScene* screen = GameScene::main();
        if (screen && !Press(screen->btnPlay.get())) screen->OnStart();
    }
    nextAction_ = now + kActionGap;
}

bool AutoPlayer::Prepare(GameManager& manager) {
    GameScene* screen = GameScene::main();
    if (!screen) return false;
    if (!screen->meeleHeroDeadID.empty() && screen->GetAvailableSlot()) {
        screen->BuyMeeleFree();
        return true;
    }
    if (!screen->rangerHeroDeadID.empty() && screen->GetAvailableSlot()) {
        screen->BuyRangerFree();
        return true;
    }
    return Merge(manager) || Buy();
}

bool AutoPlayer::Merge(GameManager& manager) {
    const auto& cells = Slot::allPlayerSlots;
    for (size_t i = 0; i < cells.size(); ++i) {
        Slot* a = cells[i].get();
        if (!Mergeable(a)) continue;
        for (size_t j = i + 1; j < cells.size(); ++j) {
            Slot* b = cells[j].get();
            if (!Mergeable(b) || b->content()->id != a->content()->id) continue;
            // Picked up, carried over the other and let go, as the pointer would.
            manager.drag.Press(a);
            manager.drag.Hold(b->transform()->position());
            manager.drag.Release();
            return true;
        }
    }
    return false;
}

void AutoPlayer::DrawMergeLine(GameManager& manager) {
    std::map<ItemID, std::vector<Slot*>> kinds;
    for (const auto& ref : Slot::allPlayerSlots)
        if (Slot* cell = ref.get(); cell && cell->content() && cell->content()->hp() > 0)
            kinds[cell->content()->id].push_back(cell);
    const std::vector<Slot*>* line = nullptr;
    for (const auto& [id, cells] : kinds)
        if (!line || cells.size() > line->size()) line = &cells;
    if (!line) return;
    manager.drag.Press(line->front());
    for (size_t i = 1; i < line->size(); ++i) manager.drag.Hold((*line)[i]->transform()->position());
    manager.drag.Release();
}

bool AutoPlayer::Buy() {
    GameScene* screen = GameScene::main();
    User& user = User::Instance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        const bool melee = buyMeleeNext_ != (attempt == 1);
        const int price = melee ? screen->meeleGold : screen->rangeGold;
        const Slot* cell = melee ? screen->GetAvailableMeleeSlot() : screen->GetAvailableRangeSlot();
        if (!cell || user.Get(ItemID::Gold) < price) continue;
        const int before = user.Get(ItemID::Gold);
        const size_t heroes = user.doiHinh().quanSlots.size();
        if (melee)
            screen->OnBuyMeele();
        else
            screen->OnBuyRange();
        if (user.Get(ItemID::Gold) == before && user.doiHinh().quanSlots.size() == heroes) continue;
        buyMeleeNext_ = !melee;
        return true;
    }
    return false;
}

bool AutoPlayer::TakeWheel() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupActive(PopupID::PopupSpin)) return false;
    auto* wheel = popups->GetPopup<PopupSpin>(PopupID::PopupSpin);
    if (!wheel || reported_) return true;
    // The plain reward, once its button shows; the video claim is left alone.
    if (!Press(wheel->btnNoThanks.get())) return true;
    reported_ = true;
    const GameManager* manager = GameManager::Instance();
    const bool won = manager ? manager->state() == GameState::Win : GameManager::isWinning;
    const std::string line = Line(levelIndex_, won, wheel->reward, User::Instance().Get(ItemID::Gold),
                                  engine::Time::frameCount() - levelStart_);
    std::fprintf(out_, "%s\n", line.c_str());
    ++played_;
    if (played_ % kMemoryEvery == 0)
        if (const auto peak = engine::PeakResidentBytes())
            std::fprintf(out_, "%s\n", MemoryLine(played_, *peak).c_str());
    std::fflush(out_);
    return true;
}

}  // namespace app
