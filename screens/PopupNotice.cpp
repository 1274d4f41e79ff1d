/*
 * Shows a short message with a title and up to two buttons, each of which also closes the popup.
 * An opener passes SetData as the fill step of PopupManager, as ShowVideoNotAvailable does, so the
 * texts are in place before the popup shows. The template makes the buttons hidden, and SetData
 * hides them again before applying new descriptions.
 */
#include "screens/PopupNotice.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/AudioAssistant.h"
#include "screens/ButtonExtension.h"
#include "screens/PopupFrame.h"
#include "screens/PopupManager.h"
#include "screens/UiKit.h"

// With buttonContents null, all buttons stay hidden and the frame's close button remains.
void PopupNotice::SetData(const std::string& title, const std::string& content,
                          const std::vector<ButtonContent>* buttonContents) {
    if (txtTitle) txtTitle->SetText(title);
    if (txtContent) txtContent->SetText(content);
    // The instance is reused, so buttons from the previous notice must not linger.
    for (const engine::Ref<engine::Button>& b : btns)
        if (b) b->gameObject()->SetActive(false);
    if (buttonContents) {
        // Descriptions past the last button have nowhere to go.
        const size_t n = std::min(buttonContents->size(), btns.size());
        for (size_t i = 0; i < n; ++i) ButtonExtension::RegisterButtion(btns[i].get(), &(*buttonContents)[i]);
    }
    // Subscriptions from the previous SetData are dropped before new ones are made, which keeps
    // the list at one per existing button.
    closeClicks_.clear();
    for (const engine::Ref<engine::Button>& b : btns)
        if (b) closeClicks_.push_back(b->onClick.AddListener(this, &PopupNotice::OnButtonClose));
}

void PopupNotice::OnButtonClose() {
    AudioAssistant::PlaySound("BtnClick");
    Close();
}

// Does nothing when there is no manager. If a notice is already in front and not closing, Open
// ignores the call and its text stays.
void PopupNotice::ShowVideoNotAvailable() {
    if (PopupManager* manager = PopupManager::Instance())
        manager->OpenPopup<PopupNotice>(PopupID::PopupNotice, [](PopupNotice* notice) {
            notice->SetData("RETRY", "Video Ads not available");
        });
}

engine::GameObject* PopupNotice::CreateTemplate() {
    PopupFrame::Options options;
    options.panelSize = {900.0f, 700.0f};
    return PopupFrame::Template<PopupNotice>(
        "PopupNotice", PopupID::PopupNotice, options,
        [](PopupNotice& notice, const PopupFrame::Parts& parts) {
            notice.txtTitle = parts.title;
            notice.txtContent =
                UiKit::Label("Content", parts.panel, "", UiKit::kBodySize, {0, 40}, {760, 300});
            const char* sprites[] = {"button_green", "button_blue"};
            const float xs[] = {-200.0f, 200.0f};
            // Two buttons side by side, 200 left and right of the centre; SetData matches
            // descriptions to them in this order.
            for (int i = 0; i < 2; ++i) {
                engine::Button* b = UiKit::Button("Btn" + std::to_string(i), parts.panel, sprites[i], "OK",
                                                  {xs[i], -230.0f}, {320, 110});
                b->gameObject()->SetActive(false);
                notice.btns.emplace_back(b);
            }
        });
}
