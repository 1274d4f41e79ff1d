#pragma once
// A damage number floating up over a unit; "MISS" for a dodge. Kept for its template; nothing in
// the game shows it.
#include <vector>

#include "engine/render/Color.h"
#include "framework/Direction.h"
#include "units/overlays/FloatingText.h"

class DmgItem : public FloatingText {
public:
    static constexpr float kEmphasisScale = 1.2f;

    // Template data: 0 a player unit's damage, 1 an enemy unit's, 2 a miss or a critical hit.
    std::vector<engine::Color> colors{engine::Color::white(), engine::Color::red(),
                                      engine::Color{1.0f, 0.84f, 0.0f}};

    // hitDirection is not used.
    void Show(MainCharacter* unit, int dmg, Direction hitDirection, bool isCrit, bool dodge);
    // The index into colors for a hit on a unit of that side.
    static int ColorIndex(bool playerUnit, bool isCrit, bool dodge);
};
