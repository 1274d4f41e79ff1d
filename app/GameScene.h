#pragma once
// The scene the executable opens: the board of the player's current level, played with the pointer.
// The game screen and its popups are not part of it yet, so the controller runs without them.
namespace app {

inline constexpr const char* kGameScene = "GameScene";
void RegisterGameScene();

}  // namespace app
