/*
 * Fills in the colour, wording and emphasis of a damage number and leaves placing, rising and
 * fading to the base class. A miss shows its word instead of the amount.
 */
#include "units/overlays/DmgItem.h"

#include "engine/anim/Tween.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "framework/NumberUtils.h"
#include "units/MainCharacter.h"

// A critical hit counts only for units that are not the player's, a dodge only for the player's: a
// critical hit on a player unit gives 0, on another 2.
int DmgItem::ColorIndex(bool playerUnit, bool isCrit, bool dodge) {
    if (playerUnit) return dodge ? 2 : 0;
    return isCrit ? 2 : 1;
}

void DmgItem::Show(MainCharacter* unit, int dmg, Direction /*hitDirection*/, bool isCrit, bool dodge) {
    const bool player = unit && unit->characterSide == CharacterSide::Player;
    const auto k = static_cast<size_t>(ColorIndex(player, isCrit, dodge));
    // A template may carry fewer colours than the indices in use; white stands in then.
    const engine::Color color = k < colors.size() ? colors[k] : engine::Color::white();
    if (!BeginShow(unit, color, dodge ? std::string("MISS") : NumberUtils::ToKMB(dmg))) return;
    Rise({0.0f, kRiseHeight, 0.0f}, true);
    // Must follow Rise, which sets the label's scale back to 1. It runs as long as the rise, 0.3
    // s.
    if (dodge || isCrit) engine::Tween::DOScale(txtValue->transform(), kEmphasisScale, kRise);
}
