#pragma once
// What the debug tools do to the running level: put a hero on a free cell, clear either side of
// the board, and zoom the battle camera.
#include <string>

#include "framework/ItemID.h"

namespace engine {
class Camera;
}

namespace CheatBoard {

// A random free player cell of the normal level's map gets the hero, which joins the saved
// formation. False, doing nothing, with no free cell or no normal map (a bonus level has none).
bool SpawnHero(ItemID hero);

// Destroys every enemy unit, without a death; in a running battle the level is then won at once.
void ClearEnemies();
// Destroys every own unit, without a death, and empties the formation in memory only (the next
// save writes it); in a running battle the level is then lost at once.
void ClearOwnUnits();

inline constexpr float kCameraStep = 0.1f;
inline constexpr float kMinCameraSize = 0.1f;
// size + delta to one decimal, ties to even, never under kMinCameraSize.
float SteppedCameraSize(float size, float delta);
// The battle camera's size changed so; false without a camera.
bool StepCameraSize(float delta);
// The battle controller's camera, or none.
engine::Camera* BattleCamera();
// A size as the cheat popup shows it: "12.1", "9".
std::string SizeText(float size);

}  // namespace CheatBoard
