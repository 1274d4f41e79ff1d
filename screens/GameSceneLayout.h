#pragma once
// The game scene built in code for the portrait phone frame (1080 x 1920 reference): the heads-up
// display over the board, with its top bar (level and wave, progress, gold, settings and pause),
// the side buttons (catalogue, collection, shop with their notice dots; the gift buttons), the
// skill bar and the bottom bar (buy and revival buttons, Play), plus the overlay canvases of the
// floating texts and the flying coins. The board sits between the two bars.
#include "board/BoardScene.h"

namespace engine {
class Camera;
}
class GameScene;
class IPopupHost;

namespace GameSceneLayout {

// Canvas orders: overlays over the board, the screen over them, the gold over the popups' dim.
inline constexpr int kOverlayOrder = 5;
inline constexpr int kOverlay2Order = 6;
inline constexpr int kScreenOrder = 10;
inline constexpr int kGoldOrder = 200;
// Reference units the bars take at the top and at the bottom (buy, revival and Play buttons).
inline constexpr float kTopBar = 260.0f;
inline constexpr float kBottomBar = 440.0f;

// The screen object with its GameScene, every reference set.
GameScene* BuildScreen();

struct Parts {
    GameScene* screen = nullptr;
    BoardScene::Parts board;
};
// The screen first, so its start runs before the battle controller's in the first frame; then
// the board, whose controller reaches the screen and the popups through their interfaces.
Parts Build(IPopupHost* popups);
// Screen pixels per reference unit: the screen's canvases fit the whole reference frame.
float ReferenceUnit(int screenWidth, int screenHeight);
// Moves the board camera (sized by the controller for the screen) up or down so that the player's
// rows start just above the bottom bar.
void FrameBoard(engine::Camera& camera, int screenWidth, int screenHeight);

}  // namespace GameSceneLayout
