#pragma once
// The level database asset ("Managers/GridCreator"). For now it carries the data the unit data and
// the merge queries read: the merge order of each hero line and the player line-ups of the bonus
// levels. The level records and the board generator join it later.
#include <memory>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "framework/ItemID.h"

class GridCreator {
public:
    // Each hero line from its weakest to its strongest hero.
    std::vector<ItemID> meelesMergeOrder;
    std::vector<ItemID> rangesMergeOrder;
    // Per bonus level, the heroes of its player side (level, identifiers); read by boss stats.
    std::vector<std::pair<int, std::vector<ItemID>>> listPlayerQuanID;

    // Loaded from "Managers/GridCreator" on first use.
    static const GridCreator& Instance();
    // Tests and tools put their own record in place; null loads the asset again on next use.
    static void SetInstance(std::shared_ptr<const GridCreator> instance);
};

// { "meelesMergeOrder": ["A", ...], "rangesMergeOrder": [...], "listPlayerQuanID": [[7, ["A", "H"]]] }
// listPlayerQuanID may be absent.
void from_json(const nlohmann::json& j, GridCreator& g);
