#include "board/MapManager.h"

#include <string>

#include "board/BoardTemplates.h"
#include "board/LevelBonusPrefab.h"
#include "board/LevelPrefab.h"
#include "data/GridCreator.h"
#include "data/ItemIDNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/Content.h"
#include "units/Slot.h"

std::vector<Slot*> RectangularSquareGridGenerator::GenerateGrid() const {
    std::vector<Slot*> cells;
    for (int col = 0; col < Width; ++col) {
        for (int row = 0; row < Height; ++row) {
            auto* cell = Kestor::GameCore::Content::Emit<Slot>(ItemIDName(slotID));
            if (!cell) continue;
            cell->SetPosition(int2(col, row));
            BoardTemplates::DressCell(*cell);
            cell->gameObject()->SetName("Slot_" + std::to_string(col) + "x" + std::to_string(row));
            const glm::vec3 size = cell->GetBounds();
            cell->transform()->SetPosition(
                glm::vec3(size.x * static_cast<float>(col), size.y * static_cast<float>(row), 0.0f));
            cells.push_back(cell);
            if (CellsParent) cell->transform()->SetParent(CellsParent, true);
        }
    }
    return cells;
}

namespace {

template <class Map>
Map* Generate(ItemID slotID, const char* rootName) {
    // Copied first: destroying changes the registry.
    std::vector<engine::Ref<engine::GameObject>> old;
    for (engine::Component* c : engine::Engine::components())
        if (c && (dynamic_cast<LevelPrefab*>(c) || dynamic_cast<LevelBonusPrefab*>(c)))
            old.emplace_back(c->gameObject());
    for (auto& o : old)
        if (engine::GameObject* go = o.get()) engine::GameObject::DestroyImmediate(go);
    auto* root = engine::GameObject::Create(rootName);
    auto* map = root->AddComponent<Map>();
    auto* grid = engine::GameObject::Create("CellGrid", root->transform());
    engine::GameObject::Create("Units", root->transform());
    RectangularSquareGridGenerator gen;
    gen.CellsParent = grid->transform();
    gen.slotID = slotID;
    gen.Width = GridCreator::Width();
    gen.Height = GridCreator::Height();
    for (Slot* s : gen.GenerateGrid()) map->allSlots.emplace_back(s);
    return map;
}

}  // namespace

namespace MapManager {

LevelPrefab* GenerateLevelPrefab(ItemID slotID) {
    return Generate<LevelPrefab>(slotID, "Map Prefab");
}

LevelBonusPrefab* GenerateLevelBonusPrefab(ItemID slotID) {
    return Generate<LevelBonusPrefab>(slotID, "Level Bonus Prefab");
}

LevelPrefab* Spawn(int level) {
    const GridCreator& db = GridCreator::Instance();
    const LevelData* record = db.GetLevelData(level);
    if (!record) record = db.GetRandomLevelData();
    if (!record) return nullptr;
    const LevelData copy = *record;
    LevelPrefab* map = GenerateLevelPrefab(ItemID::Slot_0);
    map->SpawnEnemyData(copy);
    return map;
}

LevelBonusPrefab* SpawnLevelBonus(int level) {
    const GridCreator& db = GridCreator::Instance();
    const LevelBonusData* record = db.GetLevelBonusData(level);
    if (!record) record = db.GetRandomLevelBonusData();
    if (!record) return nullptr;
    LevelBonusPrefab* map = GenerateLevelBonusPrefab(ItemID::Slot_0);
    map->level = record->level;
    map->SpawnDoiHinh(*record);
    return map;
}

}  // namespace MapManager
