#pragma once
// The real player profile of the save benchmarks: every hero of the registry, the five skills, 15
// formation entries, 40 item counts, a few dead heroes and won maps.
#include <cstddef>

#include "data/UserData.h"

inline UserData RealProfile() {
    UserData d;
    d.heroIDs = UserData::MergeOrderHeroIDs();
    for (ItemID id : d.heroIDs) d.heroes.emplace_back(id);
    for (const SkillInfo& row : SkillTable::dictSkillsInfo) d.skills.emplace_back(row.skill);
    for (int i = 0; i < 15; ++i) {
        d.doiHinh.quanIDs.push_back(d.heroIDs[static_cast<size_t>(i) % d.heroIDs.size()]);
        d.doiHinh.quanSlots.emplace_back(i % 5, i / 5);
    }
    for (int i = 0; i < 40; ++i) d.items[static_cast<ItemID>(i + 1)] = i * 37;
    for (int i = 0; i < 3; ++i) d.deadHeroID.emplace_back(ItemID::A, int2(i, 2));
    d.completedTutID = {5, 6};
    d.winCountMap = {{0, 4}, {1, 2}};
    return d;
}
