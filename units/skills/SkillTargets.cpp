/*
 * Picks targets as plain functions over a candidate list, returning an index into that list, so
 * the caller must check for -1 before using it. Both pickers first collect the indices that
 * qualify, then take the lowest row among them or fall back to a random draw.
 */
#include "units/skills/SkillTargets.h"

#include <limits>

#include "framework/CollectionUtil.h"

namespace SkillTargets {
namespace {

// The first entry with the smallest row; -1 for none.
int LowestRow(const std::vector<SkillCandidate>& enemies, const std::vector<int>& list) {
    // The strict comparison keeps the earlier entry on a tie; both pickers rely on this for their
    // order.
    int best = -1;
    for (int i : list)
        if (best < 0 || enemies[static_cast<size_t>(i)].row < enemies[static_cast<size_t>(best)].row)
            best = i;
    return best;
}

int RandomOf(const std::vector<int>& list) {
    if (list.empty()) return -1;
    return list[static_cast<size_t>(CollectionUtil::RandomInt(0, static_cast<int>(list.size())))];
}

}  // namespace

int PickCAB(const std::vector<SkillCandidate>& enemies) {
    std::vector<int> candidates;
    for (size_t i = 0; i < enemies.size(); ++i)
        if (enemies[i].y > 0.0f && enemies[i].y < 10.0f) candidates.push_back(static_cast<int>(i));
    // Each a adds its row mates, so the first entry of a row is never its first enemy. Rows 3, 2,
    // 2, 3 give the indices 3, 2, 1, 0, and LowestRow picks 2.
    std::vector<int> shared;
    for (int a : candidates)
        for (int b : candidates)
            if (a != b && enemies[static_cast<size_t>(a)].row == enemies[static_cast<size_t>(b)].row)
                shared.push_back(b);
    return shared.empty() ? RandomOf(candidates) : LowestRow(enemies, shared);
}

int PickGUN(const std::vector<SkillCandidate>& enemies) {
    // lower takes each enemy that has another in a higher row, once per such pair. Rows 4, 2, 2, 5
    // give 0, 1, 1, 2, 2 and the pick is 1; the repeats do not change it.
    std::vector<int> all, lower;
    for (size_t i = 0; i < enemies.size(); ++i) all.push_back(static_cast<int>(i));
    for (int a : all)
        for (int b : all)
            if (a != b && enemies[static_cast<size_t>(b)].row > enemies[static_cast<size_t>(a)].row)
                lower.push_back(a);
    return lower.empty() ? RandomOf(all) : LowestRow(enemies, lower);
}

bool InIceBand(float y) {
    return y > 5.1f && y < 8.5f;
}

BallLaunch Ball(int draw, float height) {
    // 51 of the 100 draws start on the left.
    if (draw <= 50) return {{0.0f, -10.0f, 0.0f}, {7.8f, height, 0.0f}};
    return {{6.0f, -10.0f, 0.0f}, {-1.0f, height, 0.0f}};
}

}  // namespace SkillTargets
