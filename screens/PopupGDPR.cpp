/*
 * Asks for consent and stores the answer in the user's profile. OnShow rewires both buttons at
 * each opening, and both lead to OnAgree, which writes the item and then closes. The template
 * leaves out the frame's close button and sets the flag that makes the manager's Back key action
 * pass it by.
 */
#include "screens/PopupGDPR.h"

#include <string>

#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

void PopupGDPR::OnShow() {
    Popup::OnShow();
    if (txtThankPlaying)
        txtThankPlaying->SetText("Thanks for playing\n" + std::string(engine::Application::productName()));
    if (btnAgree) {
        // OnShow runs at each opening, so the old listeners go first; otherwise one tap would call
        // the handler once per past opening.
        btnAgree->onClick.RemoveAllListeners();
        agreeClick_ = btnAgree->onClick.AddListener(this, &PopupGDPR::Agree);
    }
    if (btnNoThank) {
        btnNoThank->onClick.RemoveAllListeners();
        noThankClick_ = btnNoThank->onClick.AddListener(this, &PopupGDPR::Decline);
    }
}

void PopupGDPR::OnAgree(bool isAgree) {
    // Answered already: the popup is on its way out with that answer.
    if (isClosing() || !gameObject()->activeInHierarchy()) return;
    User::Instance()(ItemID::IronSource_Consent, AdLocation::None) = isAgree ? 1 : 0;
    Close();
}

engine::GameObject* PopupGDPR::CreateTemplate() {
    return PopupFrame::Template<PopupGDPR>(
        "PopupGDPR", PopupID::PopupGDPR, {"", {900, 900}, false},
        [](PopupGDPR& p, const PopupFrame::Parts& parts) {
            // PopupManager::CloseCurrentPopup does not close a popup with this flag.
            p.isPopupGameWin = true;
            // The frame's title label doubles as the thanks line, whose text OnShow writes.
            p.txtThankPlaying = parts.title;
            UiKit::Label(
                "TxtConsent", parts.panel,
                "We use your data to show you ads that suit you. You can change your mind at any time.",
                UiKit::kBodySize, {0, 60}, {760, 300});
            p.btnAgree =
                UiKit::Button("BtnAgree", parts.panel, "button_green", "AGREE", {0, -200}, {420, 120});
            p.btnNoThank =
                UiKit::Button("BtnNoThank", parts.panel, "button_grey", "NO, THANKS", {0, -350}, {420, 110});
        });
}
