/*
 * Maps a scene value to its loading name; a value outside the enum, such as 7, comes back as "7".
 */
#include "screens/SceneName.h"

std::string SceneNameText(SceneName scene) {
    switch (scene) {
        case SceneName::SplashScene:
            return "SplashScene";
        case SceneName::MenuScene:
            return "MenuScene";
        case SceneName::GameScene:
            return "GameScene";
        case SceneName::VeldaroMiniGame:
            return "VeldaroMiniGame";
    }
    return std::to_string(static_cast<int>(scene));
}
