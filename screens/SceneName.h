#pragma once
// The scenes of the build; a scene is loaded by the name of its value.
#include <string>

enum class SceneName : int {
    SplashScene = 0,
    MenuScene = 1,
    GameScene = 2,
    VeldaroMiniGame = 3,
};

// "SplashScene", "GameScene", ...; a value without a name reads as its number.
std::string SceneNameText(SceneName scene);
