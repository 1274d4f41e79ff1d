#pragma once
// The base of every dialog. Show: the overlay is hidden and game time follows the pausing popups
// (game scene only), the object shows, "Open" plays, the close button is bound, the open sound plays.
// Close: "Close" plays and the popup hides 0.5 s of real time later (at once without an animator),
// raising onClose before and onCloseDone after hiding; at most one popup is on its way out at a time.
// Run-time listeners of the three events are
// dropped whenever the popup hides.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "screens/PopupID.h"

namespace engine {
class Animator;
class Button;
class RectTransform;
}  // namespace engine

namespace Tovane::Core {

class Popup : public engine::Component {
public:
    PopupID popupID = PopupID::None;
    // While open in the game scene, game time stands still.
    bool isPause = false;
    std::string openSound = "Popup";
    engine::Event<> onOpen;
    engine::Event<> onClose;
    engine::Event<> onCloseDone;
    // The Back key does not close this popup.
    bool isPopupGameWin = false;
    engine::Ref<engine::Button> btnClose;
    engine::Ref<engine::RectTransform> rootObj;

    // The state animator of the popup's own object, taken when the popup is created; may be none.
    engine::Animator* animator() const;
    // A close has begun and the popup has not been shown since.
    bool isClosing() const { return isClosing_; }

    virtual void OnShow();
    virtual void OnShowDone() {}
    // Also finishes at once the close of any other popup still on its way out.
    virtual void Close();
    virtual engine::Routine DestroyPopup();
    // Finishes a close.
    void _DestroyPopup();
    // Finishes a close begun, without waiting for the rest of its delay.
    void FinishClose();
    // Plays "Close" only; the popup stays open.
    void Hide();

    void Awake() override;
    void OnDisable() override;

    // Game scene only: 0 while a pausing popup is open (or `opening` pauses), else the kept speed.
    static void ApplyGameTime(bool opening);

protected:
    bool isClosing_ = false;

private:
    void OnCloseButton();
    void LogCloseError(const char* what) const;

    engine::Ref<engine::Animator> animator_;
    engine::Coroutine pendingClose_;
    engine::Subscription closeClick_;
};

}  // namespace Tovane::Core
