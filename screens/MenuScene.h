#pragma once
// The menu scene's controller: nothing loads that scene, but its tablet test is what the game
// screen asks when it lays itself out.
#include "screens/BaseScene.h"

class MenuScene : public Tovane::Core::BaseScene {
public:
    MenuScene() { sceneName = SceneName::MenuScene; }

    // Width over height, rounded to two decimals (ties to even), is 0.75. Coarser than the battle
    // controller's three-decimal test: 0.7463 is a tablet here and not there.
    static bool IsTablet();
    static bool IsTablet(int width, int height);
};
