/*
 * Binds a button from scratch on each call, so one reused for another notice drops its previous
 * action.
 */
#include "screens/ButtonExtension.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/UiKit.h"

void ButtonExtension::RegisterButtion(engine::Button* btn, const ButtonContent* buttonContent) {
    if (!btn) return;
    btn->onClick.RemoveAllListeners();
    engine::Text* caption = UiKit::CaptionOf(btn);
    if (buttonContent) {
        // The button keeps the subscription, since nothing in this call outlives it.
        if (buttonContent->action) btn->Keep(btn->onClick.AddListener(buttonContent->action));
        if (caption) caption->SetText(buttonContent->content);
    } else if (caption) {
        caption->SetText("OK");
    }
    btn->gameObject()->SetActive(true);
}
