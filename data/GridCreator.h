#pragma once
// The level database asset ("Managers/GridCreator"): the enemy formation of every normal level, the
// two-sided formation of every bonus level, the merge order of each hero line, the bosses, the gold
// value of each hero and the player line-ups of the bonus levels. The board generator that builds a
// level's map from it lives with the board.
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/DoiHinh.h"
#include "data/ItemValue.h"
#include "framework/ItemID.h"

// A normal level: the 0-based playing level and its enemies, rows 7 to 59 by wave band.
struct LevelData {
    int level = 0;
    DoiHinh doiHinh;
};

// Both sides of a bonus level: rows 0 to 2 are the player's heroes, higher rows the enemies.
using LevelBonusDoiHinh = DoiHinh;

// A bonus level, offered after the win of `level`.
struct LevelBonusData {
    int level = 0;
    bool isLevelBoss = false;
    LevelBonusDoiHinh levelBonusDoiHinh;
};

class GridCreator {
public:
    static constexpr int _Width = 5;
    static constexpr int _Height = 60;
    static constexpr int Width() { return _Width; }
    static constexpr int Height() { return _Height; }

    std::vector<LevelData> levelDatas;
    std::vector<LevelBonusData> levelBonusDatas;
    // Each hero line from its weakest to its strongest hero.
    std::vector<ItemID> meelesMergeOrder;
    std::vector<ItemID> rangesMergeOrder;
    // The bosses in merge order (authoring only).
    std::vector<ItemID> bosses;
    // The gold value of each hero: the price of the base heroes it is merged from.
    std::vector<ItemValue> goldMerge;
    // Per bonus level, the heroes of its player side (level, identifiers); read by boss stats.
    std::vector<std::pair<int, std::vector<ItemID>>> listPlayerQuanID;

    // Loaded from "Managers/GridCreator" on first use.
    static const GridCreator& Instance();
    // Tests and tools put their own record in place; null loads the asset again on next use.
    static void SetInstance(std::shared_ptr<const GridCreator> instance);

    // The first record of that level, or null.
    const LevelData* GetLevelData(int mapId) const;
    const LevelBonusData* GetLevelBonusData(int level) const;
    // A record drawn with equal chances from the engine's generator, or null for an empty list.
    const LevelData* GetRandomLevelData() const;
    const LevelBonusData* GetRandomLevelBonusData() const;

    // The preference "BossLevel" + level is 1 once that level's bonus level has been offered.
    static bool GetLevelBossComplete(int level);
    static void SetLevelBossComplete(int level);
};

// { "level": 3, "doiHinh": { "quanIDs": ["A"], "quanSlots": [[2, 7]] } }
void from_json(const nlohmann::json& j, DoiHinh& d);
void from_json(const nlohmann::json& j, LevelData& d);
// { "level": 4, "isLevelBoss": false, "levelBonusDoiHinh": { ... } }
void from_json(const nlohmann::json& j, LevelBonusData& d);
// Every list but the merge orders may be absent.
void from_json(const nlohmann::json& j, GridCreator& g);
