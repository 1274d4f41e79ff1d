#pragma once
// What a watched fight adds to the seeded fight scene: a board camera that frames the five columns
// and the rows in use (following the screen's shape), the cells' looks by side, and the audio
// manager with the game's sounds, playing the battle music. Nothing the
// fight reads changes, so a dressed fight plays exactly as a bare one.
#include <glm/vec2.hpp>

#include "framework/GameState.h"

class FightScene;

namespace engine {
class Camera;
class GameObject;
}  // namespace engine

namespace FightStage {

inline constexpr const char* kCellPlayerLook = "cell_player";
inline constexpr const char* kCellEnemyLook = "cell_enemy";
inline constexpr const char* kCellSortingLayer = "Background";
inline constexpr const char* kBattleMusic = "Battle";

// Room above the top row for the units standing there, in world units.
inline constexpr float kHeadroom = 1.2f;

struct Frame {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
};

// The world rectangle to keep in view: the cells plus the headroom over the top row.
Frame FrameOf(const FightScene& scene);
// The cells' looks, a "MainCamera" over the board and the audio. Call after FightScene::Build.
engine::Camera* Dress(const FightScene& scene);
// The outcome ("VICTORY", "DEFEAT", "DRAW") as a banner in the middle of the camera's view, over
// everything; returns the banner's object.
engine::GameObject* ShowOutcome(const FightScene& scene, GameState outcome);

}  // namespace FightStage
