/*
 * Plays the game unattended by reading its state once per tick and making at most one move, then
 * waiting a few frames for it to settle. The tick branches on the active scene. In the game scene,
 * open popups come before the board, the wheel first of them, and then the level's state decides
 * between skills and preparation. A change of scene handle resets the per-level flags, and taking
 * the wheel's plain reward is what counts a level as played. Most helpers return true when they
 * acted or want the others held back, so the order of the checks is the player's priority list.
 */
#include "app/AutoPlayer.h"

#include <map>
#include <vector>

#include "board/GameManager.h"
#include "data/CollectionManager.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/MemoryUse.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "framework/GameEvent.h"
#include "screens/ButtonSkill.h"
#include "screens/CollectionCellView.h"
#include "screens/GameScene.h"
#include "screens/PopupCollection.h"
#include "screens/PopupConQua.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupManager.h"
#include "screens/PopupSpin.h"
#include "screens/TutorialManager.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace app {
namespace {

// A tap on a button a person could tap: shown, and taking taps. Like the pointer's, it reaches
// every click handler of the button's object (a tutorial tag hears it too).
bool Press(engine::Button* button) {
    // False means no tap was sent. Callers use this to fall back to something else or to try again
    // on a later tick, so a null, hidden or disabled button is an ordinary answer here.
    if (!button || !button->gameObject()->activeInHierarchy() || !button->IsInteractable()) return false;
    engine::PointerEventData tap;
    engine::EventSystem::Execute<engine::IPointerClickHandler>(
        button->gameObject(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(tap); });
    return true;
}

// A press on the board picks the cell up; the battle controller tells the hub of every press.
void PressOn(GameManager& manager, Slot* cell) {
    GameEvent::OnClickMergeline.Invoke();
    manager.drag.Press(cell);
}

// Looks through the player's cells for one at this board position, skipping empty references; null
// when there is none.
Slot* PlayerCell(int2 at) {
    for (const auto& ref : Slot::allPlayerSlots)
        if (Slot* cell = ref.get(); cell && cell->position() == at) return cell;
    return nullptr;
}

// A hero counts only while alive and only if its kind has a next one to turn into, so heroes at
// the end of their merge chain are left alone. Two heroes must still share a kind, which Merge
// checks itself.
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
    // The shift by 20 divides by 1,048,576 and drops the remainder: 192,000,000 bytes print as 183
    // MiB.
    return "memory after " + std::to_string(played) + " levels peak " + std::to_string(peakBytes >> 20) +
           " MiB";
}

void AutoPlayer::Tick() {
    // Once enough levels are reported, or one has run over its limit, every further tick does
    // nothing. With zero levels asked for, the player is finished from the start.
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
    // The gap starts only after a tap that went through, so a button that cannot be tapped yet is
    // tried again on the next tick. A popup already closing is not answered twice.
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
    // All per-level memory is cleared here and nowhere else. A new per-level flag must be added to
    // this block, or it carries over into the next level.
    if (handle != sceneHandle_) {
        sceneHandle_ = handle;
        levelStart_ = now;
        // The stored level counts from zero, so 0 is reported as level 1. It is read at the start
        // so that the report names the level played, whatever the profile holds by the time the
        // wheel shows.
        levelIndex_ = User::Instance().Get(ItemID::PlayingLevel) + 1;
        reported_ = false;
        buyMeleeNext_ = true;
        inTutorial_ = false;
        collectionOpened_ = false;
        giftOpened_ = false;
        giftAsked_ = false;
        giftRefused_ = false;
        nextAction_ = now + kActionGap;
    }
    // Checked before the action gap and before any popup, so no kind of waiting can hide a level
    // that does not end. The limit is 36000 frames, and 36001 after the start is the first count
    // to exceed it. Once the level is reported the limit no longer applies.
    if (!reported_ && now - levelStart_ > kLevelFrameLimit) {
        stuck_ = true;
        std::fprintf(out_, "level %d did not end in %lld frames\n", levelIndex_,
                     static_cast<long long>(kLevelFrameLimit));
        std::fflush(out_);
        return;
    }
    // An action at frame 100 sets the next one to 106, so frames 101 to 105 pass without a move.
    if (now < nextAction_) return;
    // While the wheel is up this holds everything below it, and the gap is not moved, so its
    // button is looked at on every tick until it can be tapped.
    if (TakeWheel()) return;
    if (TakeCollection() || TakeGift()) {
        nextAction_ = now + kActionGap;
        return;
    }
    // Reached when neither the collection nor the gift wants to keep the screen. Their false
    // answer is also how they ask to be closed: they fall through to the general dismissal below.
    PopupManager* popups = PopupManager::Instance();
    if (CloseCatalogue(popups)) {
        nextAction_ = now + kActionGap;
        return;
    }
    if (popups && popups->hasPopup()) {
        // Anything else in the way (a notice, an offer) is sent away as the Back key would.
        if (!popups->IsPopupActive(PopupID::PopupSpin)) popups->CloseCurrentPopup();
        nextAction_ = now + kActionGap;
        return;
    }
    // The gap moves only when a skill was launched; otherwise the skills are checked on each tick,
    // so one is used soon after it becomes ready.
    if (manager->state() == GameState::Playing) {
        if (FireSkill()) nextAction_ = now + kActionGap;
        return;
    }
    // In the other states there is nothing to do on the board; the player waits for a popup or a
    // new scene.
    if (manager->state() != GameState::Prepare) return;
    // A bonus level skips buying, merging and the Play button. The line is drawn again after each
    // gap until the battle has been requested.
    if (manager->isLevelBonus) {
        if (!manager->battleRequested()) DrawMergeLine(*manager);
        nextAction_ = now + kActionGap;
        return;
    }
    // The tutorial comes before the collection, the gift and free buying, so none of them disturbs
    // its script.
    if (FollowTutorial(*manager)) {
        nextAction_ = now + kActionGap;
        return;
    }
    if (OpenCollectionOrGift()) {
        nextAction_ = now + kActionGap;
        return;
    }
    // Each preparation step ends the tick, so buying and merging repeat over many ticks, and Play
    // is reached only on a pass that found nothing to do. If the Play button takes no tap, the
    // start is called directly.
    if (!Prepare(*manager)) {
        GameScene* screen = GameScene::main();
        if (screen && !Press(screen->btnPlay.get())) screen->OnStart();
    }
    nextAction_ = now + kActionGap;
}

// True holds the level for the tutorial even on a pass where nothing could be pressed; TickGame
// then tries again after the gap.
bool AutoPlayer::FollowTutorial(GameManager& manager) {
    const TutorialManager* tutorial = TutorialManager::Instance();
    GameScene* screen = GameScene::main();
    if (!tutorial || !screen) return false;
    if (tutorial->showingTutID == TutID::Level1) {
        // Remembered because the tutorial stops being shown before its level starts. The flag then
        // keeps the player on Play alone until the tutorial is recorded as completed.
        inTutorial_ = true;
        // The hand on the melee buy button; then the bought hero to the lit cell, as the hand shows.
        if (Slot* to = tutorial->tutorialCell()) {
            // The bought hero is looked for at column 2, row 0. While that cell is empty nothing
            // is dragged, and the next pass looks again.
            Slot* from = PlayerCell(int2(2, 0));
            if (from && from->content()) {
                PressOn(manager, from);
                manager.drag.Hold(to->transform()->position());
                manager.drag.Release();
            }
        } else if (!tutorial->stepDone) {
            Press(screen->btnBuyMeele.get());
        }
        return true;
    }
    // The hand on Play, and nothing else to do until the battle starts.
    if (!inTutorial_ || User::Instance().IsCompletedTutID(TutID::Level1)) return false;
    Press(screen->btnPlay.get());
    return true;
}

bool AutoPlayer::OpenCollectionOrGift() {
    GameScene* screen = GameScene::main();
    if (!screen) return false;
    // Once a level each: the dot says an entry waits; a gift shows after a lost level.
    if (!collectionOpened_ && screen->noticeCollection && screen->noticeCollection->activeInHierarchy()) {
        // Set before the tap, so the collection gets one attempt per level whether or not the tap
        // succeeds. The gift's flag below is set only after a tap that went through, so its
        // buttons are looked at on each pass until then.
        collectionOpened_ = true;
        if (Press(screen->btnCollection.get())) return true;
    }
    if (!giftOpened_) {
        // The gift can be offered on either side of the screen; the first button that takes a tap
        // is used.
        for (engine::Button* gift : {screen->conQuaLeft.get(), screen->conQuaRight.get()})
            if (Press(gift)) {
                giftOpened_ = true;
                return true;
            }
    }
    return false;
}

// Claims at most one entry per call and scans from the start each time, relying on claimed entries
// to be skipped on the next pass.
bool AutoPlayer::TakeCollection() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupActive(PopupID::PopupCollection)) return false;
    auto* collection = popups->GetPopup<PopupCollection>(PopupID::PopupCollection);
    if (!collection || collection->isClosing()) return false;
    // The first complete entry not yet claimed; with none left the popup is closed as by Back.
    for (const auto& ref : collection->collections) {
        CollectionCellView* cell = ref.get();
        const CollectionManager* manager = CollectionManager::Instance();
        const UserCollection* entry =
            manager && cell ? manager->collectionData.GetCollection(cell->collectionID) : nullptr;
        if (entry && !entry->IsClaimed() && entry->Unlocked() && Press(cell->btnClaim.get())) return true;
    }
    return false;
}

// True keeps the popup up and makes TickGame wait; false lets TickGame dismiss whichever popup is
// current.
bool AutoPlayer::TakeGift() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupActive(PopupID::PopupConQua)) return false;
    auto* gift = popups->GetPopup<PopupConQua>(PopupID::PopupConQua);
    if (!gift) return false;
    // A refusal ("Video Ads not available") is sent away, then the gift with it.
    if (popups->IsPopupActive(PopupID::PopupNotice)) {
        // Kept after the notice is gone, so that the next pass returns false for the gift itself
        // and it is dismissed too.
        giftRefused_ = true;
        return false;
    }
    // Paid: it closes itself once the coins have landed.
    if (gift->isClosing() || gift->isCalim) return true;
    const int64_t now = engine::Time::frameCount();
    // The request is made once per level. If the claim button takes no tap, false is returned and
    // the popup is dismissed. After a request at frame 500, a check at 4099 still waits and one at
    // 4100 gives up, as the wait is 3600 frames.
    if (!giftAsked_) {
        giftAsked_ = true;
        giftAskedAt_ = now;
        return Press(gift->btnClaim.get());
    }
    // The video's answer is awaited for a while.
    return !giftRefused_ && now - giftAskedAt_ < kVideoWait;
}

bool AutoPlayer::Prepare(GameManager& manager) {
    GameScene* screen = GameScene::main();
    if (!screen) return false;
    // Free replacements for fallen heroes come first, melee before ranged, as long as a cell is
    // available. With no cell they are passed over, and a merge is tried next.
    if (!screen->meeleHeroDeadID.empty() && screen->GetAvailableSlot()) {
        screen->BuyMeeleFree();
        return true;
    }
    if (!screen->rangerHeroDeadID.empty() && screen->GetAvailableSlot()) {
        screen->BuyRangerFree();
        return true;
    }
    // Merging goes first, so gold is spent only when no two equal heroes are left to join. Buy
    // uses the screen without checking it and depends on the null check above.
    return Merge(manager) || Buy();
}

bool AutoPlayer::FireSkill() {
    GameScene* screen = GameScene::main();
    engine::GameObject* group = screen ? screen->skillGroup.get() : nullptr;
    if (!group || !group->activeInHierarchy()) return false;
    for (ButtonSkill* skill : group->GetComponentsInChildren<ButtonSkill>()) {
        // A locked skill sits under its lock; a cooling one does nothing.
        if (!skill->isReady) continue;
        if (engine::Button* lock = skill->btnLockSkill.get(); lock && lock->gameObject()->activeInHierarchy())
            continue;
        // A tap counts only if it leaves the skill no longer ready. If the skill stays ready the
        // launch did not happen, and the next one is tried.
        if (Press(skill->btnPlaySkill.get()) && !skill->isReady) return true;
    }
    return false;
}

bool AutoPlayer::Merge(GameManager& manager) {
    const auto& cells = Slot::allPlayerSlots;
    for (size_t i = 0; i < cells.size(); ++i) {
        Slot* a = cells[i].get();
        if (!Mergeable(a)) continue;
        // Starting past i looks at each pair once and never pairs a hero with itself. With kinds
        // A, B, A, B in the cells, the first is dragged onto the third, and the two B heroes wait
        // for the next call.
        for (size_t j = i + 1; j < cells.size(); ++j) {
            Slot* b = cells[j].get();
            if (!Mergeable(b) || b->content()->id != a->content()->id) continue;
            // Picked up, carried over the other and let go, as the pointer would.
            PressOn(manager, a);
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
    // Only a strictly longer group replaces the current one, and the map is ordered by kind, so a
    // tie goes to the lower ItemID. The pointer stays valid because the map is not changed after
    // this.
    for (const auto& [id, cells] : kinds)
        if (!line || cells.size() > line->size()) line = &cells;
    if (!line) return;
    PressOn(manager, line->front());
    // Starts at 1 because the press already took the first hero. The pointer visits the rest in
    // cell order; a lone hero is just pressed and released.
    for (size_t i = 1; i < line->size(); ++i) manager.drag.Hold((*line)[i]->transform()->position());
    manager.drag.Release();
}

bool AutoPlayer::Buy() {
    GameScene* screen = GameScene::main();
    User& user = User::Instance();
    for (int attempt = 0; attempt < 2; ++attempt) {
        // The second attempt flips the choice: with melee next, the order is melee then ranged;
        // otherwise ranged then melee.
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
        // The buy calls' results are judged by their effect. If neither the gold nor the number of
        // saved heroes changed, nothing was bought and the other kind is tried.
        if (user.Get(ItemID::Gold) == before && user.doiHinh().quanSlots.size() == heroes) continue;
        // The turn passes to the kind not just bought. If melee was due but only ranged could be
        // had, melee is therefore first again next time.
        buyMeleeNext_ = !melee;
        return true;
    }
    return false;
}

bool AutoPlayer::CloseCatalogue(PopupManager* popups) {
    if (!popups || popups->showingPopup() != PopupID::PopupCard) return false;
    auto* catalogue = popups->GetPopup<Tovane::Core::Popup>(PopupID::PopupCard);
    if (!catalogue || catalogue->isClosing()) return false;
    // If the close button takes no tap, the false answer lets TickGame dismiss the catalogue like
    // any other popup.
    return Press(catalogue->btnClose.get());
}

bool AutoPlayer::TakeWheel() {
    PopupManager* popups = PopupManager::Instance();
    if (!popups || !popups->IsPopupActive(PopupID::PopupSpin)) return false;
    auto* wheel = popups->GetPopup<PopupSpin>(PopupID::PopupSpin);
    // A wheel still on screen after its level was reported keeps holding the tick but is not
    // counted again.
    if (!wheel || reported_) return true;
    // The plain reward, once its button shows; the video claim is left alone.
    if (!Press(wheel->btnNoThanks.get())) return true;
    reported_ = true;
    const GameManager* manager = GameManager::Instance();
    // Without a manager the static result flag stands in for the level's state.
    const bool won = manager ? manager->state() == GameState::Win : GameManager::isWinning;
    const std::string line = Line(levelIndex_, won, wheel->reward, User::Instance().Get(ItemID::Gold),
                                  engine::Time::frameCount() - levelStart_);
    std::fprintf(out_, "%s\n", line.c_str());
    ++played_;
    // Memory is reported after levels 20, 40 and so on, and left out when the system gives no
    // figure.
    if (played_ % kMemoryEvery == 0)
        if (const auto peak = engine::PeakResidentBytes())
            std::fprintf(out_, "%s\n", MemoryLine(played_, *peak).c_str());
    // Flushed for each level, so a run that is killed later keeps the lines already reported.
    std::fflush(out_);
    return true;
}

}  // namespace app
