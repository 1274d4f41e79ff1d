#pragma once
// Builds the map of a level: a fresh map object with 5 x 60 pooled cells, filled from the level
// database's record of the level (or one drawn at random when there is none).
#include <vector>

#include "framework/ItemID.h"

class LevelBonusPrefab;
class LevelPrefab;
class Slot;

namespace engine {
class Transform;
}

// Emits the cells column by column, row by row, each at (w x col, h x row) by its model's size.
class RectangularSquareGridGenerator {
public:
    engine::Transform* CellsParent = nullptr;
    ItemID slotID = ItemID::Slot_0;
    int Width = 5;
    int Height = 60;

    std::vector<Slot*> GenerateGrid() const;
};

namespace MapManager {

// Destroys every level map of the scene first, so there is only ever one.
LevelPrefab* GenerateLevelPrefab(ItemID slotID);
LevelBonusPrefab* GenerateLevelBonusPrefab(ItemID slotID);

// Null when the level database has no record at all.
LevelPrefab* Spawn(int level);
LevelBonusPrefab* SpawnLevelBonus(int level);

}  // namespace MapManager
