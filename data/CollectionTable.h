#pragma once
// The letter collection's entries in display order: a hero identifier and the gold its claim pays.
#include <utility>
#include <vector>

#include "framework/ItemID.h"

namespace CollectionTable {

using Row = std::pair<ItemID, int>;

// Built once, on first use.
const std::vector<Row>& Rows();
// The gold of the first row of `id`; 0 when there is none.
int Reward(ItemID id);

}  // namespace CollectionTable
