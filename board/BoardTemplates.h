#pragma once
// The board's scene data: the cell template `Slot_0` (its model sets the cell pitch, its highlight,
// its collider on the layer "Slot") and the ground plane on the layer "Ground" under the board.
#include <vector>

#include <glm/vec3.hpp>

namespace engine {
class GameObject;
}
class Slot;

namespace BoardTemplates {

// The cell pitch. Rows are 1.4 apart so that a unit on row 7 (the first row of the first wave)
// stands above the wave line y = 9 once the map sits at its origin: the first wave alone never calls
// the next one in before the battle.
inline constexpr glm::vec3 kCellSize{1.5f, 1.4f, 0.0f};
// Where a level's map root stands.
inline constexpr glm::vec3 kMapOrigin{-0.2f, -0.5f, 0.0f};
// The wave line the battle controller compares the rearmost enemy with.
inline constexpr float kWaveLineY = 9.0f;

// The looks of the board (images of the game's art by name).
inline constexpr const char* kCellPlayerLook = "cell_player";
inline constexpr const char* kCellEnemyLook = "cell_enemy";
inline constexpr const char* kCellHighlightLook = "cell_highlight";
inline constexpr const char* kBoardSortingLayer = "Background";

// The cell template, named after `Slot_0`.
engine::GameObject* CreateSlotTemplate();
// A cell shows its side once it knows it.
void DressCell(Slot& cell);
// The board's effects: the merge flashes of the two lines (gone after a second) and the can-merge
// hint (kept until the controller clears it).
std::vector<engine::GameObject*> CreateEffectTemplates();
// A ground plane across the board, facing the camera.
engine::GameObject* CreateGround();

}  // namespace BoardTemplates
