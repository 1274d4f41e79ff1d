/*
 * Runs each tutorial as a coroutine that shows a step through the hub and then waits for a flag
 * that a hub listener sets. Init clears whatever a stopped routine left behind, then starts what
 * the profile and the level call for. A flag has to be cleared before its wait, or an old answer
 * would end the step at once. isShowing changes together with the blocker, and a TutItem goes home
 * only while it is true.
 */
#include "screens/TutorialManager.h"

#include "board/GameManager.h"
#include "data/GridCreator.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "framework/GameEvent.h"
#include "screens/BaseScene.h"
#include "screens/GameScene.h"
#include "services/FirebaseManager.h"
#include "units/Slot.h"
#include "units/overlays/CharacterHpBarItem.h"

namespace {

// An empty reference is passed over, so a script can run on a screen that lacks one of the
// controls.
template <class C>
void Show(const engine::Ref<C>& c, bool on) {
    if (C* p = c.get()) p->gameObject()->SetActive(on);
}

// A cell already due for destruction can still be listed, so it is skipped. The result is null
// when no live cell has that position.
Slot* PlayerCellAt(int column, int row) {
    for (const auto& ref : Slot::allPlayerSlots)
        if (Slot* s = ref.get(); s && !s->IsDestroyRequested() && s->position() == int2(column, row))
            return s;
    return nullptr;
}

// Only the first bonus entry counts: if its level is 4, bonus play on level 4 passes and on level
// 9 does not. The empty test must come first, since front() on an empty vector is undefined.
bool MergeLineDue(int level) {
    const auto& bonus = GridCreator::Instance().levelBonusDatas;
    return !bonus.empty() && level == bonus.front().level && GameManager::isPlayLevelBonus &&
           !User::Instance().IsCompletedTutID(TutID::MergeLine);
}

}  // namespace

void TutorialManager::Init() {
    // Stopped first, so that no old routine can resume and undo the reset below. The reset also
    // runs for scenes that have no tutorial.
    StopAllCoroutines();
    isShowing = false;
    ShowBlocker(false);
    showingTutID = TutID::None;
    if (engine::GameObject* h = hand.get()) h->SetActive(false);
    if (Slot* cell = tutorialCell_.get()) cell->SetHighlight(false);
    tutorialCell_.reset();
    if (Tovane::Core::BaseScene::currentSceneName != SceneName::GameScene) return;

    const User& user = User::Instance();
    const int level = user.Get(ItemID::PlayingLevel);
    // The session count must still be 0, so a first-level tutorial left unfinished is not offered
    // again in later sessions.
    if (level == 0 && !user.IsCompletedTutID(TutID::Level1) && user.SessionCount() == 0)
        ShowTut(TutID::Level1);
    if (MergeLineDue(level)) ShowTut(TutID::MergeLine);
}

void TutorialManager::OnSetupCamera(engine::Camera* camera) {
    engine::Canvas* c = canvas.get();
    if (!c) return;
    c->SetWorldCamera(camera);
    c->SetPlaneDistance(2.0f);
    c->SetSortingLayerName("UI");
    c->SetSortingOrder(SortingOrder);
}

void TutorialManager::ShowTut(TutID id) {
    Listen(GameEvent::OnClickTutUI, &TutorialManager::OnClickTutUI);
    if (id == TutID::Level1) StartCoroutine(Level1());
    if (id == TutID::MergeLine) StartCoroutine(MergeLine());
}

void TutorialManager::ShowStep(TutUI tutUI, bool showHand, const engine::Color& color) {
    // Cleared before the event goes out, so only a click made during this step can finish it.
    stepDone = false;
    // ShowHand is reached through the control that accepts the tag; hiding the hand here works
    // even if none answers.
    if (!showHand)
        if (engine::GameObject* h = hand.get()) h->SetActive(false);
    if (engine::Image* b = blockRaycast.get()) b->SetColor(color);
    GameEvent::OnShowTutUI.Invoke(tutUI, showHand);
}

void TutorialManager::ShowHand(bool isShow, const glm::vec3& pos) {
    engine::GameObject* h = hand.get();
    if (!h) return;
    h->transform()->SetPosition(pos);
    h->SetActive(isShow);
    // The lifted control has just joined the blocker's children, so the hand moves to the end of
    // the list to be drawn above it.
    h->transform()->SetAsLastSibling();
}

void TutorialManager::PlayAnimTut(const std::string& animName) {
    engine::SkeletonGraphic* ske = handSke.get();
    if (!ske || !ske->valid()) return;
    // Keeps the new loop from starting on the pose the last one left, such as "meger" ending 1.7
    // units up.
    ske->ResetPose();
    if (engine::AnimationState* state = ske->animationState()) state->SetAnimation(0, animName, true);
}

// Leaves isShowing alone and only raises a flag for the routine. The tapped TutItem hears the same
// event and needs isShowing still true, so the order of the two listeners does not matter.
void TutorialManager::OnClickTutUI(TutUI) {
    if (engine::GameObject* h = hand.get()) h->SetActive(false);
    stepDone = true;
}

void TutorialManager::OnChangeDoiHinh() {
    isChanged = true;
}

void TutorialManager::OnClickMergeLine() {
    isClick = true;
}

// The first-level tutorial is recorded as completed here, when the game starts, and not at the end
// of its routine. The search includes inactive bars, which are the ones that need switching on.
void TutorialManager::OnStart() {
    if (GameScene* screen = GameScene::main())
        if (engine::Canvas* overlay = screen->sceneOverlayCanvas())
            for (CharacterHpBarItem* bar :
                 overlay->gameObject()->GetComponentsInChildren<CharacterHpBarItem>(true))
                bar->gameObject()->SetActive(true);
    // The last step hung the hand on the manager itself; back under the blocker, hidden by then,
    // it goes out of sight.
    HandToBlocker();
    User::Instance().SetCompletedTutID(TutID::Level1);
}

// Three steps: buy, move, then Play. The first waits for stepDone and the second for isChanged;
// the third has no wait, and OnStart takes over when the game starts. The screen is fetched again
// after each wait because the old pointer may no longer be valid.
engine::Routine TutorialManager::Level1() {
    GameScene* screen = GameScene::main();
    showingTutID = TutID::Level1;
    isShowing = true;
    // The blocker has to be active before a control is lifted: under a hidden one the control
    // would turn inactive, and becoming active again would record the blocker as its home.
    ShowBlocker(true);
    isChanged = false;
    if (screen) Show(screen->btnShop, false);
    Listen(GameEvent::OnStartGame, &TutorialManager::OnStart);
    HandToBlocker();
    if (engine::GameObject* h = hand.get()) h->SetActive(true);
    ShowStep(TutUI::BtnBuyMeele, true, dark);
    PlayAnimTut("click");
    if (screen) {
        Show(screen->btnBuyRange, false);
        Show(screen->btnPlay, false);
    }
    co_yield engine::WaitUntil{[this] { return stepDone; }};

    // The screen may have gone with its scene; the routine ends with the manager, not with it.
    screen = GameScene::main();
    if (screen) Show(screen->btnBuyMeele, false);
    co_yield engine::WaitForSeconds{kStepPause};

    // If the cell is not found, the step still runs, only without a highlight.
    tutorialCell_ = PlayerCellAt(kMoveColumn, kMoveRow);
    if (Slot* cell = tutorialCell_.get()) cell->SetHighlight(true);
    // This colour has zero alpha, so the board shows undimmed while the blocker stays active.
    ShowStep(TutUI::ChangeMeelePositon, true, white);
    Listen(GameEvent::OnDoiHinhChanged, &TutorialManager::OnChangeDoiHinh);
    PlayAnimTut("meger");
    co_yield engine::WaitUntil{[this] { return isChanged; }};

    isShowing = false;
    ShowBlocker(false);
    showingTutID = TutID::None;
    if (Slot* cell = tutorialCell_.get()) cell->SetHighlight(false);
    tutorialCell_.reset();
    screen = GameScene::main();
    if (screen) {
        Show(screen->btnBuyMeele, false);
        Show(screen->btnBuyRange, false);
    }
    co_yield engine::WaitForSeconds{kStepPause};

    isShowing = true;
    ShowBlocker(true);
    screen = GameScene::main();
    if (engine::GameObject* h = hand.get()) {
        h->transform()->SetLocalScale(glm::vec3(1.0f));
        PlayAnimTut("click");
        // The blocker is hidden again below without a wait in between, so the hand must hang
        // outside it to remain visible.
        h->transform()->SetParent(transform());
        // Copying a local position puts the hand on the button only while the button's parent and
        // this canvas share the same centre and scale.
        if (screen && screen->btnPlay.get())
            h->transform()->SetLocalPosition(screen->btnPlay->transform()->localPosition());
        h->SetActive(true);
    }
    if (screen) Show(screen->btnPlay, true);
    // Reported once Play is on show, before it is tapped.
    FirebaseManager::tutorial_complete();

    isShowing = false;
    ShowBlocker(false);
    showingTutID = TutID::None;
}

// A single step that ends on the merge-line event, not on stepDone. Completion is recorded last,
// so a run that Init stops midway leaves the tutorial still due.
engine::Routine TutorialManager::MergeLine() {
    showingTutID = TutID::MergeLine;
    isShowing = true;
    ShowBlocker(true);
    isClick = false;
    ShowStep(TutUI::MergeLineUI, true, white);
    Listen(GameEvent::OnClickMergeline, &TutorialManager::OnClickMergeLine);
    PlayAnimTut("meger2");
    co_yield engine::WaitUntil{[this] { return isClick; }};

    isShowing = false;
    ShowBlocker(false);
    showingTutID = TutID::None;
    User::Instance().SetCompletedTutID(TutID::MergeLine);
}

void TutorialManager::ShowBlocker(bool on) {
    Show(blockRaycast, on);
}

void TutorialManager::HandToBlocker() {
    engine::GameObject* h = hand.get();
    engine::Image* blocker = blockRaycast.get();
    if (!h || !blocker) return;
    h->transform()->SetParent(blocker->transform(), false);
    if (auto* rect = engine::RectTransform::Of(h->transform())) {
        // With both anchors in the middle, a zero position is the centre whatever the blocker's
        // size.
        rect->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    } else {
        h->transform()->SetLocalPosition(glm::vec3(0.0f));
    }
}
