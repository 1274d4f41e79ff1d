/*
 * Start fixes the button's visibility, click handlers and lock look from the player's level and
 * skill record. A press goes to PlaySkill, which clears isReady once the scene has launched the
 * skill; Update then counts the cooldown down and sets isReady again. Unlocking runs through the
 * purchase callback and ends in ShowLock, which asks User afresh instead of using isUnlock.
 */
#include "screens/ButtonSkill.h"

#include <vector>

#include "board/GameManager.h"
#include "data/ItemValue.h"
#include "data/User.h"
#include "data/UserSkill.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "screens/PopupUnlockSkill.h"
#include "screens/TextItem.h"
#include "services/BuyManager.h"

namespace {

// A skill without a record counts as locked.
bool SkillUnlocked(ItemID id) {
    const UserSkill* s = User::Instance().GetSkill(id);
    return s && s->Unlocked();
}

}  // namespace

void ButtonSkill::Start() {
    isReady = true;
    if (engine::Image* fill = imgSkill.get()) fill->SetFillAmount(0.0f);
    // The timer rests at the full cooldown while ready, so clearing isReady is all it takes to
    // start a countdown.
    timer = cooldown;
    User& user = User::Instance();
    const int level = user.Get(ItemID::PlayingLevel);
    // The comparison is strict: a PlayingLevel of 3 still hides the button, 4 shows it.
    gameObject()->SetActive(level > kShowAfterLevel);
    if (engine::Button* b = btnPlaySkill.get()) {
        b->onClick.RemoveAllListeners();
        playClick_ = b->onClick.AddListener([this] { PlaySkill(skillID); });
    }
    isUnlock = SkillUnlocked(skillID);
    ShowLock();
    Listen(GameEvent::OnItemChanged, &ButtonSkill::OnItemChange);
    engine::Button* lock = btnLockSkill.get();
    engine::Image* lockImage = lock ? lock->gameObject()->GetComponent<engine::Image>() : nullptr;
    // Decides once what the lock does: with levelRequid 6, a locked skill at level 6 gets the
    // video handler, at level 5 only the message. The level is not read again until another Start.
    const bool offered = level >= levelRequid && !isUnlock;
    for (engine::Image* i : {lockImage, ingIconSkillLock.get()})
        if (i) i->SetMaterial(offered ? std::string() : matGray);
    if (engine::Image* ads = imgAds.get()) ads->gameObject()->SetActive(offered);
    if (lock) {
        lock->onClick.RemoveAllListeners();
        if (offered)
            lockClick_ = lock->onClick.AddListener(this, &ButtonSkill::UnlockSkill);
        else
            lockClick_ = lock->onClick.AddListener([this] { LockSkill(kLockedMessage); });
    }
}

void ButtonSkill::Update() {
    if (isReady) return;
    timer -= engine::Time::deltaTime();
    // The fill shrinks with the time left: 7.5 of 10 seconds gives 0.75. A cooldown of zero skips
    // the division and ends on the next update.
    if (engine::Image* fill = imgSkill.get()) fill->SetFillAmount(cooldown > 0.0f ? timer / cooldown : 0.0f);
    if (timer <= 0.0f) {
        isReady = true;
        timer = cooldown;
        if (engine::Image* fill = imgSkill.get()) fill->SetFillAmount(0.0f);
    }
}

void ButtonSkill::PlaySkill(ItemID id) {
    if (!isReady) return;
    // A kill before the battle would never be counted and the level could not be won.
    GameManager* manager = GameManager::Instance();
    if (!manager || manager->state() != GameState::Playing) return;
    GameScene* scene = GameScene::main();
    if (!scene) return;
    bool launched = false;
    switch (id) {
        case ItemID::CAB:
            launched = scene->PlaySkillCAB(ItemID::CAB);
            break;
        case ItemID::GUN:
            launched = scene->PlaySkillGUN(ItemID::GUN);
            break;
        case ItemID::ICE:
            // This launch is a coroutine run on the button and reports no result, so it counts as
            // launched at once.
            StartCoroutine(scene->WaitForStart(0.0f));
            launched = true;
            break;
        case ItemID::BALL:
            launched = scene->PlaySkillBALL(ItemID::BALL);
            break;
        default:
            break;
    }
    // A launch the scene refused leaves the button ready and costs no cooldown.
    if (launched) isReady = false;
}

void ButtonSkill::UnlockSkill() {
    BuyManager* buy = BuyManager::Instance();
    if (!buy) {
        PopupNotice::ShowVideoNotAvailable();
        return;
    }
    // The callback may run after this button is gone, so it holds a Ref to test and its own copy
    // of the skill id. The unlock and its popup go ahead either way; only refreshing the lock
    // needs the button.
    engine::Ref<ButtonSkill> self(this);
    const ItemID skill = skillID;
    buy->Buy(
        {ItemValueFloat(ItemID::Ads, 1.0f)}, {},
        [self, skill](bool success) {
            if (!success) {
                PopupNotice::ShowVideoNotAvailable();
                return;
            }
            User::Instance().UnlockSkill(skill);
            if (PopupManager* popups = PopupManager::Instance())
                popups->OpenPopup<PopupUnlockSkill>(PopupID::PopupUnlockSkill,
                                                    [skill](PopupUnlockSkill* p) { p->SetData(skill); });
            if (ButtonSkill* b = self.get()) b->ShowLock();
        },
        AdLocation::None);
}

void ButtonSkill::LockSkill(const std::string& mess) {
    GameScene* scene = GameScene::main();
    auto* text = dynamic_cast<TextItem*>(Kestor::GameCore::ContentPoolable::Emit(ItemID::textItem));
    if (!text) return;
    // The parent is set before the position, so the position applies under the new parent. Without
    // a scene the message still appears, wherever the emitted item stands.
    if (scene) {
        if (engine::Canvas* c = scene->sceneOverlayCanvas2_.get())
            text->transform()->SetParent(c->transform());
        if (engine::RectTransform* at = scene->startMoveITemPos.get())
            text->transform()->SetPosition(at->transform()->position());
    }
    text->SetData(mess);
}

void ButtonSkill::OnItemChange(ItemID id, int /*cout*/) {
    if (id == skillID) ShowLock();
}

// Refreshes only whether the lock is shown; isUnlock, the lock's material and the ad icon keep
// what Start gave them.
void ButtonSkill::ShowLock() {
    if (engine::Button* lock = btnLockSkill.get()) lock->gameObject()->SetActive(!SkillUnlocked(skillID));
}
