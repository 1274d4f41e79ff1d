/*
 * Switches each live listed object on or off by comparing its entry's theme with the scene base's
 * static one, in list order.
 */
#include "screens/Theme_UI.h"

#include "engine/core/GameObject.h"
#include "screens/BaseScene.h"

void Theme_UI::SetActive(bool isActive) {
    gameObject()->SetActive(isActive);
}

void Theme_UI::ApplyTheme() {
    const Theme current = Tovane::Core::BaseScene::theme;
    for (const ThemeItems& entry : themeObjectsList)
        for (const auto& ref : entry.listObjects)
            if (engine::GameObject* go = ref.get()) go->SetActive(entry.theme == current);
}
