#pragma once
// The unit that launched a projectile, as the projectile sees it. What a flight needs of its
// shooter (its side, its kind, its hit effect) is taken at launch, so a shooter merged away while
// the projectile flies leaves a projectile that still knows friend from foe.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "framework/CharacterSide.h"
#include "framework/ItemID.h"

namespace engine {
class Collider2D;
}
class MainCharacter;

struct ShooterRef {
    engine::Ref<MainCharacter> unit;
    bool set = false;
    CharacterSide side = CharacterSide::Enemy;
    ItemID id = ItemID::None;
    ItemID bulletDestroy = ItemID::None;

    // Takes the shooter; null clears it.
    void Take(MainCharacter* shooter);
    // The shooter while it lives (destroyed or destroy-requested reads as null).
    MainCharacter* get() const;
    explicit operator bool() const { return set; }

    // A unit of the other side than the shooter's; false without a shooter.
    bool IsOpponent(const MainCharacter* other) const;

    // The unit that owns the collider, or null when it belongs to no unit.
    static MainCharacter* UnitOf(const engine::Collider2D* collider);
    // Where shots aim at a unit: its belly bone, or its origin without one.
    static glm::vec3 BellyOf(const MainCharacter* unit);
};
