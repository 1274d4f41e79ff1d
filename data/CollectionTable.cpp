/*
 * Holds a fixed list of ids with their gold and finds a reward by scanning it, so
 * Reward(ItemID::K) gives 2500.
 */
#include "data/CollectionTable.h"

namespace CollectionTable {

const std::vector<Row>& Rows() {
    // New save entries also follow this order.
    static const std::vector<Row> rows{{ItemID::C, 1000},   {ItemID::K, 2500},   {ItemID::L, 10000},
                                       {ItemID::G, 25000},  {ItemID::M, 100000}, {ItemID::N, 300000},
                                       {ItemID::O, 500000}, {ItemID::P, 1000000}};
    return rows;
}

int Reward(ItemID id) {
    for (const Row& row : Rows())
        if (row.first == id) return row.second;
    return 0;
}

}  // namespace CollectionTable
