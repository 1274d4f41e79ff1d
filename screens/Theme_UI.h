#pragma once
// Seasonal interface groups: of the objects listed under a theme, only those of the current theme
// (the scene base's) show, each time this component's object becomes active.
#include <vector>

#include "data/Theme.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

struct ThemeItems {
    Theme theme = Theme::Normal;
    std::vector<engine::Ref<engine::GameObject>> listObjects;
};

class Theme_UI : public engine::Component {
public:
    std::vector<ThemeItems> themeObjectsList;

    void OnEnable() override { ApplyTheme(); }
    bool WantsUpdates() const override { return false; }
    // Shows or hides this component's own object.
    void SetActive(bool isActive);
    // An object listed under both themes ends as its last entry says.
    void ApplyTheme();
};
