#pragma once
// The scenes of the executable. The splash scene comes first: it makes the objects kept across
// loads (loader, audio, haptics, ads, timers), asks for consent and loads the game scene, which
// holds the board, the game screen over it and the popups.
namespace app {

inline constexpr const char* kSplashScene = "SplashScene";
inline constexpr const char* kGameScene = "GameScene";

void RegisterScenes();
void RegisterSplashScene();
// Also loadable on its own (tests, tools): it then makes the kept objects itself.
void RegisterGameScene();

}  // namespace app
