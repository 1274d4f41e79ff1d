#pragma once
// A formation: parallel lists of units and their cells (entry i is quanIDs[i] on quanSlots[i]).
// Saved inside the profile as the class "DoiHinh" with these two members in this order.
#include <string>
#include <vector>

#include "engine/nrbf/Binding.h"
#include "framework/Int2.h"
#include "framework/ItemID.h"

class DoiHinh {
public:
    std::vector<ItemID> quanIDs;
    std::vector<int2> quanSlots;

    // The player's rows 2 down to 0, columns 0 to 4, each cell " | name | " (or "_"), a line per row.
    // Lists of different lengths are also reported as an error line.
    std::string ToString() const;

    friend bool operator==(const DoiHinh&, const DoiHinh&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("DoiHinh", Field("quanIDs", &DoiHinh::quanIDs),
                                    Field("quanSlots", &DoiHinh::quanSlots));
    }
};
