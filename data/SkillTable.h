#pragma once
// The active skills, in the catalogue's order (the profile's skill-unlock counter counts rows).
// The catalogue popup exposes the same table as PopupCard::dictSkillsInfo.
#include <array>
#include <string_view>

#include "framework/ItemID.h"

struct SkillInfo {
    ItemID skill;
    int videosToUnlock;
    int unlockLevel;  // unlockable once PlayingLevel + 1 reaches it
    std::string_view description;
    int baseDamage;
    std::string_view basePower;  // a whole number, parsed where a number is needed
    int baseUpgradeGold;         // first upgrade price; each upgrade adds a fifth of it
    ItemID heroIcon;
};

class SkillTable {
public:
    static constexpr std::array<SkillInfo, 5> dictSkillsInfo{{
        {ItemID::Skill_None, 0, 0, "", 0, "0", 0, ItemID::None},
        {ItemID::CAB, 1, 5, "Call CAB to attack enemies in a row", 25, "100", 1000, ItemID::A},
        {ItemID::ICE, 1, 10, "Freezes random enemies", 0, "500", 2000, ItemID::C},
        {ItemID::BALL, 1, 15, "Attacks all enemies for 5 seconds", 150, "1000", 3000, ItemID::L},
        {ItemID::GUN, 1, 25, "Shoot enemies in a column", 200, "2000", 4000, ItemID::U},
    }};

    // The first row of the skill, or null (callers read zeros and empty texts then).
    static constexpr const SkillInfo* Find(ItemID skill) {
        for (const auto& row : dictSkillsInfo)
            if (row.skill == skill) return &row;
        return nullptr;
    }
};
