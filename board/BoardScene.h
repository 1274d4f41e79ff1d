#pragma once
// The board's part of the game scene: the content manager with every unit, projectile, overlay,
// skill, effect and cell template, the board camera, the ground plane, the skill ball's walls, the
// merge line, the pointer input and the battle controller, whose first frame starts the level. The
// game screen builds the rest.
#include <vector>

#include "framework/Content.h"

namespace engine {
class Camera;
class LineRenderer;
}  // namespace engine
class GameManager;
class IGameScreen;
class IPopupHost;
class InputManager;

namespace BoardScene {

struct Parts {
    GameManager* manager = nullptr;
    InputManager* input = nullptr;
    engine::Camera* camera = nullptr;
    engine::LineRenderer* mergeLine = nullptr;
};

// The camera looks at the player's rows and the first waves; the controller then sizes it for the
// screen's shape.
inline constexpr float kCameraSize = 10.5f;

// extra: the scene's other templates (popups, effects of the screen), in the same content manager;
// one named like a board template is dropped, the board's own standing.
Parts Build(IGameScreen* screen, IPopupHost* popups, std::vector<Kestor::GameCore::Content::Item> extra = {});
// The content manager's templates: every unit kind, projectile, overlay, skill object, the cell and
// the effects.
std::vector<Kestor::GameCore::Content::Item> Templates();

}  // namespace BoardScene
