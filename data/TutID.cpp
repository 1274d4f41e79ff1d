/*
 * Turns a tutorial id into text through a table whose order must follow the enumeration.
 */
#include "data/TutID.h"

#include <array>
#include <string_view>

std::string TutIDName(TutID id) {
    static constexpr std::array<std::string_view, 8> kNames = {
        "None", "Skill", "ContinuePlay", "BackMenu", "UpgradeLevel", "Evovle", "Level1", "MergeLine"};
    // Ids start at -1, so Skill, 0, reads entry 1.
    const auto i = static_cast<std::int32_t>(id) + 1;
    if (i >= 0 && i < static_cast<std::int32_t>(kNames.size()))
        return std::string(kNames[static_cast<size_t>(i)]);
    return std::to_string(static_cast<std::int32_t>(id));
}
