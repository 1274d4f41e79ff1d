/*
 * Copies a shooter's side, kind and hit effect at launch and keeps a weak link to the unit itself.
 * Side tests use the copies, while get answers only for a shooter still alive.
 */
#include "units/bullets/ShooterRef.h"

#include "data/CharacterData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "units/MainCharacter.h"

void ShooterRef::Take(MainCharacter* shooter) {
    unit = shooter;
    // Stays true after the shooter is gone, which is why IsOpponent tests it and not the link.
    set = shooter != nullptr;
    // The fallback side decides nothing, since IsOpponent is false while set is.
    side = shooter ? shooter->characterSide : CharacterSide::Enemy;
    id = shooter ? shooter->id : ItemID::None;
    bulletDestroy = shooter && shooter->data ? shooter->data->bulletDestroy : ItemID::None;
}

MainCharacter* ShooterRef::get() const {
    MainCharacter* u = unit.get();
    return u && !u->IsDestroyRequested() ? u : nullptr;
}

bool ShooterRef::IsOpponent(const MainCharacter* other) const {
    return set && other && other->characterSide != side;
}

MainCharacter* ShooterRef::UnitOf(const engine::Collider2D* collider) {
    if (!collider || !collider->gameObject()) return nullptr;
    return collider->gameObject()->GetComponentInParent<MainCharacter>();
}

glm::vec3 ShooterRef::BellyOf(const MainCharacter* unit) {
    return unit->boneBung ? unit->boneBung->position() : unit->transform()->position();
}
