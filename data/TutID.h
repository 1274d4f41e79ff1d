#pragma once
// The scripted tutorials; the profile keeps the numbers of the completed ones.
#include <cstdint>
#include <string>

enum class TutID : std::int32_t {
    None = -1,
    Skill = 0,
    ContinuePlay = 1,
    BackMenu = 2,
    UpgradeLevel = 3,
    Evovle = 4,
    Level1 = 5,
    MergeLine = 6,
};

// The enumeration name; a value it does not name reads as its number.
std::string TutIDName(TutID id);
