/*
 * Passes showing and closing straight to the popup base and builds the "Pause" template, with
 * isPause set on it.
 */
#include "screens/PopupPause.h"

#include "screens/PopupFrame.h"

void PopupPause::OnShow() {
    Popup::OnShow();
}

void PopupPause::Close() {
    Popup::Close();
}

engine::GameObject* PopupPause::CreateTemplate() {
    return PopupFrame::Template<PopupPause>(
        "PopupPause", PopupID::PopupPause, {"Pause", {800, 600}, true},
        [](PopupPause& p, const PopupFrame::Parts&) { p.isPause = true; });
}
