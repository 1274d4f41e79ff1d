/*
 * Loads the shared level tables on first use and returns pointers into them, by level number or at
 * random. Boss completion is kept apart in the player preferences, so replacing the tables does
 * not reset it. The from_json functions nest: the one for GridCreator reads level records, and
 * those read their formations.
 */
#include "data/GridCreator.h"

#include <string>

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"

namespace {

std::shared_ptr<const GridCreator>& Slot() {
    static std::shared_ptr<const GridCreator> instance;
    return instance;
}

std::string BossLevelKey(int level) {
    return "BossLevel" + std::to_string(level);
}

template <class T>
const T* FirstOfLevel(const std::vector<T>& list, int level) {
    // When several records carry the same level, the first one in asset order is used.
    for (const T& r : list)
        if (r.level == level) return &r;
    return nullptr;
}

template <class T>
const T* AnyOf(const std::vector<T>& list) {
    // An empty list has no index to draw, so this check must come before the random pick.
    if (list.empty()) return nullptr;
    // The upper bound passed is one past the last index, so the pick relies on Range leaving it
    // out.
    return &list[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(list.size())))];
}

}  // namespace

const GridCreator& GridCreator::Instance() {
    auto& slot = Slot();
    if (!slot) slot = engine::Resources::Load<GridCreator>("Managers/GridCreator");
    return *slot;
}

void GridCreator::SetInstance(std::shared_ptr<const GridCreator> instance) {
    // Replacing the registry releases the slot's hold on the old one, so level pointers taken from
    // it should not be kept across this call.
    Slot() = std::move(instance);
}

const LevelData* GridCreator::GetLevelData(int mapId) const {
    return FirstOfLevel(levelDatas, mapId);
}

const LevelBonusData* GridCreator::GetLevelBonusData(int level) const {
    return FirstOfLevel(levelBonusDatas, level);
}

const LevelData* GridCreator::GetRandomLevelData() const {
    return AnyOf(levelDatas);
}

const LevelBonusData* GridCreator::GetRandomLevelBonusData() const {
    return AnyOf(levelBonusDatas);
}

bool GridCreator::GetLevelBossComplete(int level) {
    // A level that was never stored reads as 0 and so counts as not complete; only a stored 1
    // counts.
    return engine::PlayerPrefs::GetInt(BossLevelKey(level), 0) == 1;
}

void GridCreator::SetLevelBossComplete(int level) {
    engine::PlayerPrefs::SetInt(BossLevelKey(level), 1);
}

void from_json(const nlohmann::json& j, DoiHinh& d) {
    engine::ReadField(j, "quanIDs", d.quanIDs);
    // Cells are read as number pairs and then turned into int2, so [[0, 2], [1, 2]] gives two
    // cells in row 2. The order must match quanIDs, since entries are paired by index.
    std::vector<std::pair<int, int>> cells;
    engine::ReadField(j, "quanSlots", cells);
    // Clearing first keeps cells from an earlier read out of the result.
    d.quanSlots.clear();
    for (const auto& [x, y] : cells) d.quanSlots.emplace_back(x, y);
}

void from_json(const nlohmann::json& j, LevelData& d) {
    engine::ReadField(j, "level", d.level);
    engine::ReadField(j, "doiHinh", d.doiHinh);
}

void from_json(const nlohmann::json& j, LevelBonusData& d) {
    engine::ReadField(j, "level", d.level);
    engine::ReadOptionalField(j, "isLevelBoss", d.isLevelBoss);
    engine::ReadField(j, "levelBonusDoiHinh", d.levelBonusDoiHinh);
}

void from_json(const nlohmann::json& j, GridCreator& g) {
    // Both merge orders are required, while the fields read after them may be absent from the
    // asset.
    engine::ReadField(j, "meelesMergeOrder", g.meelesMergeOrder);
    engine::ReadField(j, "rangesMergeOrder", g.rangesMergeOrder);
    engine::ReadOptionalField(j, "levelDatas", g.levelDatas);
    engine::ReadOptionalField(j, "levelBonusDatas", g.levelBonusDatas);
    engine::ReadOptionalField(j, "bosses", g.bosses);
    engine::ReadOptionalField(j, "goldMerge", g.goldMerge);
    engine::ReadOptionalField(j, "listPlayerQuanID", g.listPlayerQuanID);
}
