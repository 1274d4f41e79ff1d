#pragma once
// The pooled hit-point bar drawn beside a unit: a background and a fill coloured by side.
#include "engine/render/Color.h"
#include "framework/CharacterSide.h"
#include "framework/Item.h"

namespace engine {
class SpriteRenderer;
}

class CharacterHpBarItem : public Zarnet::Item {
public:
    // Template data.
    engine::SpriteRenderer* slider = nullptr;  // the fill
    engine::SpriteRenderer* bg = nullptr;
    engine::Color playerColor{0.2f, 0.85f, 0.2f, 1.0f};
    engine::Color enemyColor{0.9f, 0.2f, 0.2f, 1.0f};

    // The fill's colour for the unit's side.
    void SetData(CharacterSide side);
    bool WantsUpdates() const override { return false; }
};
