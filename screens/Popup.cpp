/*
 * Runs a dialog from show to hide. OnShow clears what an earlier close left behind and binds the
 * close button; Close marks the popup as closing and starts DestroyPopup, whose delay ends in
 * _DestroyPopup, where the events are raised and the object is hidden. isClosing_ stays set until
 * the next OnShow, while pendingClose_ holds just the running delay, so that OnShow can cancel it
 * and FinishClose can cut it short.
 */
#include "screens/Popup.h"

#include <exception>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "board/GameManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioAssistant.h"
#include "screens/BaseScene.h"
#include "screens/PopupManager.h"

namespace Tovane::Core {

namespace {

constexpr float kCloseDelay = 0.5f;

bool InGameScene() {
    return BaseScene::currentSceneName == SceneName::GameScene;
}

void ShowOverlay(bool show) {
    BaseScene* scene = BaseScene::Instance();
    if (engine::Canvas* overlay = scene ? scene->OverlayCanvas() : nullptr) overlay->SetHidden(!show);
}

}  // namespace

engine::Animator* Popup::animator() const {
    return animator_ ? animator_.get() : GetComponent<engine::Animator>();
}

void Popup::Awake() {
    animator_ = GetComponent<engine::Animator>();
}

// A popup about to open passes its own isPause, so the result does not depend on the manager
// listing it yet. One pausing popup is enough: with two open and one pausing the scale is 0; with
// none pausing it returns to the scene's kept speed, or 1 without a scene.
void Popup::ApplyGameTime(bool opening) {
    if (!InGameScene()) return;
    bool pausing = opening;
    if (PopupManager* manager = PopupManager::Instance())
        for (Popup* p : manager->GetOpeningPopups()) pausing = pausing || p->isPause;
    BaseScene* scene = BaseScene::Instance();
    engine::Time::SetTimeScale(pausing ? 0.0f : (scene ? scene->KeptTimeScale() : 1.0f));
}

void Popup::OnShow() {
    if (InGameScene()) {
        ShowOverlay(false);
        ApplyGameTime(isPause);
    }
    // A close still waiting to finish must not hide the popup shown again.
    if (pendingClose_) StopCoroutine(pendingClose_);
    pendingClose_ = {};
    gameObject()->SetActive(true);
    isClosing_ = false;
    onOpen.Invoke();
    if (engine::Animator* a = animator()) a->Play("Open", 0, 0.0f);
    if (btnClose) {
        btnClose->onClick.RemoveAllListeners();
        closeClick_ = btnClose->onClick.AddListener(this, &Popup::OnCloseButton);
    }
    if (rootObj && GameManager::IsLongScene()) rootObj->SetLocalScale(glm::vec3(0.9f));
    AudioAssistant::PlaySound(openSound);
}

void Popup::OnCloseButton() {
    AudioAssistant::PlaySound("BtnClick");
    Close();
}

void Popup::Close() {
    if (InGameScene()) ShowOverlay(true);
    if (isClosing_) return;
    // One popup on its way out at a time: one still closing finishes now, so the close events come
    // in the order the closes began.
    engine::Ref<Popup> self(this);
    if (PopupManager* manager = PopupManager::Instance()) {
        // Collected before finishing them, since FinishClose raises events and calls the manager,
        // which may change the list being walked. The Refs let the loop skip a popup that a
        // listener has destroyed.
        std::vector<engine::Ref<Popup>> closing;
        for (Popup* p : manager->GetOpeningPopups())
            if (p != this && p->isClosing()) closing.emplace_back(p);
        for (const engine::Ref<Popup>& p : closing)
            if (p && p->isClosing()) p->FinishClose();
    }
    // The listeners run above may have destroyed this popup or closed it themselves, so both are
    // checked again.
    if (!self || isClosing_) return;
    isClosing_ = true;
    try {
        if (engine::Animator* a = animator()) {
            a->Play("Close", 0, 0.0f);
            pendingClose_ = StartCoroutine(DestroyPopup());
        } else {
            _DestroyPopup();
        }
    } catch (const std::exception& e) {
        LogCloseError(e.what());
        // A throw from Play or StartCoroutine would leave the popup on screen with isClosing_ set
        // and later calls of Close ignored, so it is finished at once.
        if (gameObject()->activeSelf()) _DestroyPopup();
    } catch (...) {
        LogCloseError("unknown error");
        if (gameObject()->activeSelf()) _DestroyPopup();
    }
}

engine::Routine Popup::DestroyPopup() {
    // Real time, because a pausing popup holds the time scale at 0.
    co_yield engine::WaitForSecondsRealtime{kCloseDelay};
    // Cleared before the events, so a listener that shows the popup again does not make OnShow
    // stop the routine it is running in.
    pendingClose_ = {};
    _DestroyPopup();
}

void Popup::FinishClose() {
    if (pendingClose_) StopCoroutine(pendingClose_);
    pendingClose_ = {};
    _DestroyPopup();
}

void Popup::_DestroyPopup() {
    try {
        onClose.Invoke();
        gameObject()->SetActive(false);
        onCloseDone.Invoke();
        if (PopupManager* manager = PopupManager::Instance()) manager->OnCloseDone(popupID);
    } catch (const std::exception& e) {
        LogCloseError(e.what());
    } catch (...) {
        LogCloseError("unknown error");
    }
    // Whatever failed above, the popup ends hidden and game time follows the popups left open.
    pendingClose_ = {};
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
    ApplyGameTime(false);
}

void Popup::LogCloseError(const char* what) const {
    engine::Debug::LogError(std::string("Popup ") + gameObject()->name() + " failed to close: " + what);
}

void Popup::Hide() {
    if (engine::Animator* a = animator()) a->Play("Close");
}

void Popup::OnDisable() {
    pendingClose_ = {};
    onOpen.RemoveAllListeners();
    onClose.RemoveAllListeners();
    onCloseDone.RemoveAllListeners();
}

}  // namespace Tovane::Core
