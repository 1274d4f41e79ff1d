#pragma once
// The ring a unit stands on, in its side's colour: heroes and enemies share their figures, so
// once enemies walk into the player's rows the ring tells the sides apart.
#include "engine/render/Color.h"
#include "units/BaseCharacterModule.h"

namespace engine {
class SpriteRenderer;
}

class CharacterSideMark : public Zarnet::BaseCharacterModule {
public:
    static constexpr const char* kSprite = "SideMark";
    static constexpr engine::Color kPlayerColor{0.3f, 0.9f, 0.4f, 0.9f};
    static constexpr engine::Color kEnemyColor{1.0f, 0.25f, 0.2f, 0.9f};

    // Template data.
    engine::SpriteRenderer* ring = nullptr;

    // The ring's renderer on the module's object, under every unit and over the board.
    void PrepareTemplate();
    void Init() override;
};
