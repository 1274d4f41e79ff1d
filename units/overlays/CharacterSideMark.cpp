/*
 * Puts a ring renderer on the unit template once, then colours it at every Init from the unit's
 * current side, so an object used again for the other side does not keep its old colour.
 */
#include "units/overlays/CharacterSideMark.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "units/MainCharacter.h"

void CharacterSideMark::PrepareTemplate() {
    ring = gameObject()->AddComponent<engine::SpriteRenderer>();
    // Units draw on the character layer; the board's cells on the background.
    ring->SetSortingLayerName("Default");
    if (engine::SpriteLibrary::Contains(kSprite)) ring->SetSprite(engine::SpriteLibrary::Find(kSprite));
}

void CharacterSideMark::Init() {
    BaseCharacterModule::Init();
    if (ring && root)
        ring->SetColor(root->characterSide == CharacterSide::Player ? kPlayerColor : kEnemyColor);
}
