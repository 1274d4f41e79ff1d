#pragma once
// Where the launched skills go, decided over the live enemies in registry order: each with its
// height on the board and its row (the y of its cell).
#include <vector>

#include <glm/vec3.hpp>

struct SkillCandidate {
    float y = 0.0f;
    int row = 0;
};

namespace SkillTargets {

// CAB: among the enemies strictly between heights 0 and 10, the second in registry order of the
// lowest row that holds two of them; with no such row a random one; -1 with none.
int PickCAB(const std::vector<SkillCandidate>& enemies);
// GUN: the first in registry order of the lowest row; all in one row, a random one; -1 with none.
int PickGUN(const std::vector<SkillCandidate>& enemies);
// ICE: the band hit by the strike, heights strictly between 5.1 and 8.5.
bool InIceBand(float y);

// Where the vehicle drives when nobody stands in its range.
inline constexpr float kCabDefaultY = 6.8f;

struct BallLaunch {
    glm::vec3 start;
    glm::vec3 target;
};
// From the draw in 0..99 (50 or less: from the left) and the height aimed at, 3.4 up to 6.
BallLaunch Ball(int draw, float height);

}  // namespace SkillTargets
