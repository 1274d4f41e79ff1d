/*
 * Walks the level database once, collecting errors instead of stopping at the first, and rewrites
 * the derived tables in the same pass. The merge orders are taken from the registry first, because
 * the id checks, gold values and merge line limits are measured against them. Bonus levels and
 * normal levels are then checked in turn, and the player heroes of each bonus level are rebuilt
 * last. The caller's database is changed even when errors are returned.
 */
#include "board/LevelAuthoring.h"

#include <algorithm>
#include <set>

#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ItemType.h"
#include "engine/core/Log.h"
#include "units/Slot.h"

namespace {

// Sorts pointers, so the registry's list stays untouched and no record is copied; heroes of equal
// merge order keep their listed order.
std::vector<ItemID> SortedIds(const std::vector<CharacterData>& list) {
    std::vector<const CharacterData*> sorted;
    for (const CharacterData& d : list) sorted.push_back(&d);
    std::stable_sort(sorted.begin(), sorted.end(), [](const CharacterData* a, const CharacterData* b) {
        return a->mergeOrder < b->mergeOrder;
    });
    std::vector<ItemID> ids;
    for (const CharacterData* d : sorted) ids.push_back(d->id);
    return ids;
}

bool Known(const std::vector<ItemID>& k, ItemID id) {
    return std::find(k.begin(), k.end(), id) != k.end();
}

// Rows the waves bring in: a formation that leaves an enemy out can never be won.
void CheckWaves(const LevelData& data, std::vector<std::string>& errors) {
    const std::string level = std::to_string(data.level);
    const auto& cells = data.doiHinh.quanSlots;
    if (std::any_of(cells.begin(), cells.end(),
                    [](const int2& c) { return c.y < LevelPrefab::BandOf(0).minY; }))
        errors.push_back("Enemy before the first wave level " + level);
    // Stays -1 for a level without enemies, which then counts as having no wave. The gap check is
    // skipped in that case, as it would have nothing to look at.
    int maxY = -1;
    for (const int2& c : cells) maxY = std::max(maxY, c.y);
    if (maxY < LevelPrefab::BandOf(0).minY) {
        errors.push_back("No wave level " + level);
        return;
    }
    bool filled[LevelPrefab::kLastWave + 1] = {};
    // A row outside the wave bands gives a negative index and must not reach the array.
    for (const int2& c : cells)
        if (const int w = LevelPrefab::WaveOfRow(c.y); w >= 0) filled[w] = true;
    // A gap is an empty wave with a filled one after it; empty waves at the end only make a
    // shorter level. One gap is reported per level, and wave 0 is not examined.
    for (int w = 1; w < LevelPrefab::kLastWave; ++w)
        if (!filled[w] &&
            std::any_of(filled + w + 1, filled + LevelPrefab::kLastWave + 1, [](bool f) { return f; })) {
            errors.push_back("Empty wave " + std::to_string(w) + " level " + level);
            break;
        }
}

}  // namespace

// Order 0 is one hero: 160 + 128 = 288. Order 1 is two: 288 + 416 = 704. Order 2 is four: 288 +
// 416 + 544 + 672 = 1920. The number of prices summed doubles with each order.
int GoldMergeValue(int mergeOrder) {
    int sum = 0;
    const int count = 1 << mergeOrder;
    for (int i = 1; i <= count; ++i) sum += 160 + 128 * i;
    return sum;
}

std::vector<std::string> CheckGridCreator(GridCreator& g, const CharacterDataManager& registry) {
    std::vector<std::string> errors;
    auto report = [&](std::string e) {
        engine::Debug::LogError(e);
        errors.push_back(std::move(e));
    };
    for (const LevelData& d : g.levelDatas)
        if (LevelPrefab::GetLevelError(d))
            errors.push_back("Loi doi hinh enemy level " + std::to_string(d.level));
    g.meelesMergeOrder = SortedIds(registry.meelesMergerOrder);
    g.rangesMergeOrder = SortedIds(registry.rangesMergerOrder);
    std::vector<ItemID> known = g.meelesMergeOrder;
    known.insert(known.end(), g.rangesMergeOrder.begin(), g.rangesMergeOrder.end());
    known.insert(known.end(), g.bosses.begin(), g.bosses.end());
    g.bosses = SortedIds(registry.bossesData);
    for (ItemID id : known) {
        const CharacterData* d = registry.Get(id);
        if (!d) continue;
        // A gold value already in the table is kept, so only missing heroes get the computed one
        // and a second run adds nothing. Ids unknown to the registry are passed over.
        if (std::none_of(g.goldMerge.begin(), g.goldMerge.end(),
                         [&](const ItemValue& v) { return v.item == id; }))
            g.goldMerge.emplace_back(id, GoldMergeValue(d->mergeOrder));
    }
    for (const LevelBonusData& b : g.levelBonusDatas) {
        const std::string level = std::to_string(b.level);
        const DoiHinh& f = b.levelBonusDoiHinh;
        if (f.quanIDs.size() != f.quanSlots.size()) report("Sai bonus level " + level);
        for (ItemID id : f.quanIDs)
            if (!Known(known, id)) report("Sai quan ID bonus level " + level);
        // A merge line turns n heroes into the hero of merge order n - 1 of their line.
        std::set<ItemID> kinds;
        // Ids and cells are matched by index up to the shorter list, since a difference in length
        // is reported but does not end the check. Rows below Area_Y belong to the player.
        for (size_t i = 0; i < f.quanIDs.size() && i < f.quanSlots.size(); ++i)
            if (f.quanSlots[i].y < Slot::Area_Y) kinds.insert(f.quanIDs[i]);
        for (ItemID id : kinds) {
            const auto n =
                std::count_if(f.quanIDs.begin(), f.quanIDs.end(), [&](ItemID x) { return x == id; });
            const size_t line = ItemType::IsMeele(id) ? g.meelesMergeOrder.size() : g.rangesMergeOrder.size();
            // With 8 heroes in a line the merge orders run from 0 to 7, so 8 equal heroes still
            // give order 7, while 9 would need an order 8 that does not exist.
            if (static_cast<size_t>(n) > line) report("Merge line too long bonus level " + level);
        }
    }
    std::set<int> levels;
    for (const LevelData& d : g.levelDatas) {
        const std::string level = std::to_string(d.level);
        if (d.doiHinh.quanIDs.size() != d.doiHinh.quanSlots.size()) report("Sai level " + level);
        for (ItemID id : d.doiHinh.quanIDs)
            if (!Known(known, id)) report("Sai quan ID level " + level);
        // Only the first record of a level ever plays.
        if (!levels.insert(d.level).second) report("Level record twice " + level);
        // The wave check fills its own list, so that each message passes through report and is
        // logged as well as returned.
        std::vector<std::string> waves;
        CheckWaves(d, waves);
        for (std::string& e : waves) report(std::move(e));
    }
    // Rebuilt from empty, so repeated runs do not pile up entries. A bonus level without player
    // heroes still gets its entry, with an empty list.
    g.listPlayerQuanID.clear();
    for (const LevelBonusData& b : g.levelBonusDatas) {
        std::vector<ItemID> heroes;
        const DoiHinh& f = b.levelBonusDoiHinh;
        for (size_t i = 0; i < f.quanIDs.size() && i < f.quanSlots.size(); ++i)
            if (f.quanSlots[i].y < Slot::Area_Y) heroes.push_back(f.quanIDs[i]);
        g.listPlayerQuanID.emplace_back(b.level, std::move(heroes));
    }
    return errors;
}
