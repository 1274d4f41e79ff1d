/*
 * Draws a formation as a text grid by searching the unit list once for each of the 15 cells.
 */
#include "data/DoiHinh.h"

#include <algorithm>

#include "data/ItemIDNames.h"
#include "engine/core/Log.h"

std::string DoiHinh::ToString() const {
    if (quanIDs.size() != quanSlots.size()) {
        std::string error = "quanIDs.Count != quanSlots.Count\n";
        for (ItemID id : quanIDs) error += ItemIDName(id) + "|";
        error += "\n";
        for (const int2& cell : quanSlots) error += cell.ToString() + "|";
        engine::Debug::LogError(error);
    }
    // Drawing continues after a mismatch with the entries that have a partner: three ids and two
    // cells show two units.
    const size_t n = std::min(quanIDs.size(), quanSlots.size());
    std::string text;
    for (int y = 2; y >= 0; --y) {
        for (int x = 0; x < 5; ++x) {
            std::string name = "_";
            for (size_t i = 0; i < n; ++i) {
                // The first entry on a cell wins, and units outside the grid do not appear.
                if (quanSlots[i] == int2(x, y)) {
                    name = ItemIDName(quanIDs[i]);
                    break;
                }
            }
            text += " | " + name + " | ";
        }
        text += "\n";
    }
    return text;
}
