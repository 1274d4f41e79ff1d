#pragma once
// The profile's current level index (its PlayingLevel count) as unit data reads it for boss stats.
// The profile sits above this and installs its reader; until then the level is 0.
#include <functional>

class ProfileLevel {
public:
    static int Current();
    // Empty: back to level 0.
    static void SetSource(std::function<int()> source);
};
