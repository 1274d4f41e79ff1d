#pragma once
// What the battle controller needs of the game screen: the revival lists it fills at the level
// start, the level text the waves write, its buttons and Play. The game screen implements it.
#include <string>
#include <utility>
#include <vector>

#include "framework/Int2.h"
#include "framework/ItemID.h"

class IGameScreen {
public:
    using DeadHero = std::pair<ItemID, int2>;

    // Heroes to revive, strongest first, and the image of the first of each.
    std::vector<DeadHero> meeleHeroDeadID;
    std::vector<DeadHero> rangerHeroDeadID;
    virtual void ShowFreeIcons() {}

    // `txtLevel`: "LEVEL 5 - Wave 2/3".
    virtual void SetLevelText(const std::string& text) = 0;
    // `btnGroup`: shown unless hidden by the debug switch; not interactable once the level ended.
    virtual void ShowButtons(bool show) = 0;
    virtual void SetButtonsInteractable(bool on) = 0;
    // The level's progress bar (killed over all enemies).
    virtual void SetLevelProgress(float fill) = 0;
    // Play: the battle starts.
    virtual void OnStart() = 0;
    // The screen's start after the controller's level start.
    virtual void Init() {}

protected:
    IGameScreen() = default;
    virtual ~IGameScreen() = default;
};
