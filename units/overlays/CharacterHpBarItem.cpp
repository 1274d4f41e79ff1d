/*
 * Tints the fill by side: any side but Player gets enemyColor.
 */
#include "units/overlays/CharacterHpBarItem.h"

#include "engine/render/SpriteRenderer.h"

void CharacterHpBarItem::SetData(CharacterSide side) {
    if (slider) slider->SetColor(side == CharacterSide::Player ? playerColor : enemyColor);
}
