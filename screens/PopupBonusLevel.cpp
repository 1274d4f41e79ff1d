/*
 * Turns whatever the player does with the offer into one recorded answer. Play, a finished video,
 * the close button and the Back key all end in Answer, which records the level, sets the bonus
 * flag, loads the game scene and closes. answered_ lets one answer through per show, and
 * videoRequest_ numbers the video requests so that outdated results are dropped. Two routines run
 * beside this: one reveals the close button late, the other emits fireworks until isContinue is
 * cleared.
 */
#include "screens/PopupBonusLevel.h"

#include <string>

#include "board/GameManager.h"
#include "data/GridCreator.h"
#include "data/ItemType.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ContentPoolable.h"
#include "framework/Item.h"
#include "screens/PopupFrame.h"
#include "screens/PopupNotice.h"
#include "screens/UiKit.h"
#include "services/AdsManager.h"

// Looks at the first record alone, so the order of the list decides which level is free; an empty
// list makes no level free.
bool PopupBonusLevel::IsFree(int level) {
    const auto& records = GridCreator::Instance().levelBonusDatas;
    return !records.empty() && records.front().level == level;
}

void PopupBonusLevel::Awake() {
    Popup::Awake();
    // A function set before Awake is kept; the ad manager is just the default.
    if (!showVideo) showVideo = &MyGame::AdsManager::Video;
}

void PopupBonusLevel::OnShow() {
    Popup::OnShow();
    answered_ = false;
    // Taken once per show, so the answer is recorded for the level that was offered even if
    // PlayingLevel changes meanwhile.
    offerLevel_ = User::Instance()[ItemID::PlayingLevel];
    isContinue = true;
    // Has to follow Popup::OnShow, which binds this button to the plain close; the listener is
    // replaced here by one that declines. The button stays hidden until DelayBtnClose shows it.
    if (engine::Button* b = btnClose.get()) {
        b->gameObject()->SetActive(false);
        b->onClick.RemoveAllListeners();
        closeClick_ = b->onClick.AddListener(this, &PopupBonusLevel::OnClosePopup);
    }
    StartCoroutine(DelayBtnClose());
    const bool free = IsFree(offerLevel_);
    if (engine::GameObject* mark = ads.get()) mark->SetActive(!free);
    if (engine::Button* b = btnPlay.get()) {
        b->onClick.RemoveAllListeners();
        playClick_ = free ? b->onClick.AddListener(this, &PopupBonusLevel::OnPlayBonusLevel)
                          : b->onClick.AddListener(this, &PopupBonusLevel::OnAds);
    }
    StartCoroutine(IE_PlayFxHoaGiay());
}

void PopupBonusLevel::OnAds() {
    if (answered_) return;
    // Each tap takes a new number: after two taps videoRequest_ is 2, so the result of request 1
    // fails the check in live and neither plays the level nor shows a notice.
    const int request = ++videoRequest_;
    engine::Ref<PopupBonusLevel> self(this);
    // Only the latest request's answer counts, and only while the offer is still open.
    auto live = [self, request]() -> PopupBonusLevel* {
        PopupBonusLevel* p = self.get();
        return p && p->videoRequest_ == request && !p->answered_ ? p : nullptr;
    };
    auto ok = [live] {
        if (PopupBonusLevel* p = live()) p->OnPlayBonusLevel();
    };
    auto fail = [live] {
        if (live()) PopupNotice::ShowVideoNotAvailable();
    };
    if (showVideo)
        showVideo(AdLocation::UnlockSkill, ok, fail);
    else
        fail();
}

void PopupBonusLevel::OnPlayBonusLevel() {
    Answer(true);
}

void PopupBonusLevel::OnClosePopup() {
    Answer(false);
}

void PopupBonusLevel::Close() {
    if (isClosing() || !gameObject()->activeInHierarchy()) return;
    // Never a dead end: a close that is not an answer declines.
    if (!answered_) {
        // Answer sets answered_ and calls Close again; that second pass skips this branch and
        // reaches Popup::Close.
        Answer(false);
        return;
    }
    Popup::Close();
}

void PopupBonusLevel::Answer(bool play) {
    if (answered_ || isClosing() || !gameObject()->activeInHierarchy()) return;
    // Set before Close is called below; otherwise Close would see no answer yet and call Answer
    // again without end.
    answered_ = true;
    // Outdates a video still running. answered_ alone would not do, as the next OnShow resets it
    // while the old result may still arrive.
    ++videoRequest_;
    // Recorded only now: an offer the app lost while it showed comes back.
    GridCreator::SetLevelBossComplete(offerLevel_);
    // Set before the scene is loaded, so the flag is already in place when the new scene starts.
    GameManager::isPlayLevelBonus = play;
    isContinue = false;
    engine::SceneManager::LoadScene("GameScene");
    Close();
}

engine::Routine PopupBonusLevel::DelayBtnClose() {
    co_yield engine::WaitForSeconds{kCloseDelay};
    if (engine::Button* b = btnClose.get()) b->gameObject()->SetActive(true);
}

engine::Routine PopupBonusLevel::IE_PlayFxHoaGiay() {
    while (true) {
        co_yield engine::WaitForSeconds{kFireworkEvery};
        if (!isContinue) co_return;
        const auto& fireworks = ItemType::listFxFireWorks();
        // Both lists are indexed at random below, so neither may be empty. The continue leads back
        // to the wait, so an empty list costs one check per second and not a busy loop.
        if (fireworks.empty() || listPos.empty()) continue;
        const ItemID id =
            fireworks[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(fireworks.size())))];
        engine::Transform* at =
            listPos[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(listPos.size())))].get();
        if (!at) continue;
        if (Zarnet::Item* fx = Kestor::GameCore::ContentPoolable::Emit(id)) {
            // The item comes from a pool and may carry the transform of its last use, so scale and
            // position are reset under the new parent.
            fx->transform()->SetParent(at, false);
            fx->transform()->SetLocalScale({1.0f, 1.0f, 1.0f});
            fx->transform()->SetLocalPosition(glm::vec3(0.0f));
        }
    }
}

void PopupBonusLevel::OnDisable() {
    // Also ends the firework loop when the popup is hidden without an answer.
    isContinue = false;
    Popup::OnDisable();
}

engine::GameObject* PopupBonusLevel::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "BONUS LEVEL";
    options.panelSize = {900.0f, 1000.0f};
    return PopupFrame::Template<PopupBonusLevel>(
        "PopupBonusLevel", PopupID::PopupBonusLevel, options,
        [](PopupBonusLevel& offer, const PopupFrame::Parts& parts) {
            UiKit::Label("Content", parts.panel, "Play the bonus level for extra gold!", UiKit::kBodySize,
                         {0, 120}, {760, 260});
            engine::Button* play =
                UiKit::Button("BtnPlay", parts.panel, "button_play", "PLAY", {0, -260}, {360, 150});
            offer.btnPlay = play;
            engine::Image* mark = UiKit::Image("Ads", play->transform(), "button_red", {150, 60}, {100, 56});
            // The mark lies on top of the play button and must not take its taps.
            mark->SetRaycastTarget(false);
            UiKit::Label("AdText", mark->transform(), "AD", UiKit::kBodySize, {0, 0}, {100, 56});
            offer.ads = mark->gameObject();
            const glm::vec2 at[] = {{-360, 420}, {360, 420}, {-380, -60}, {380, -60}};
            for (int i = 0; i < 4; ++i)
                offer.listPos.emplace_back(
                    UiKit::Rect("FxPos" + std::to_string(i), parts.panel, at[i], {10, 10})->transform());
        });
}
