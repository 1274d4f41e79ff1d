/*
 * Deals one area strike at the moment SetRoot is called. The object must already stand at its
 * place, since the range is measured from its own position. The shooter decides who counts as an
 * opponent, and the attack entry supplies damage and direction.
 */
#include "units/bullets/ThorBullet.h"

#include <glm/geometric.hpp>

#include "engine/core/Transform.h"
#include "units/MainCharacter.h"
#include "units/bullets/ProjectileLife.h"

void ThorBullet::Initialize() {
    EnsureLiveTime(*this);
    Item::Initialize();
}

void ThorBullet::SetRoot(MainCharacter* _root, const AnimData& _animData) {
    // Both fields must be set before the strike: the target search asks root for the sides, and
    // each hit reads animData.
    root.Take(_root);
    animData = _animData;
    EnemyTakeDamage(_root);
}

std::vector<MainCharacter*> ThorBullet::GetAllTargetsInRange(float range) const {
    std::vector<MainCharacter*> out;
    AppendTargetsInRange(range, out);
    return out;
}

// Adds to out without clearing it, so the caller decides whether earlier entries stay.
void ThorBullet::AppendTargetsInRange(float range, std::vector<MainCharacter*>& out) const {
    const glm::vec3 at = transform()->position();
    // The live units, in the registry's order, without a cast over everything else it holds.
    MainCharacter::Live().ForEach([&](MainCharacter* u) {
        if (!u->IsDestroyRequested() && !u->IsInState(Zarnet::BaseCharacter::State::Die) &&
            root.IsOpponent(u) && glm::distance(u->transform()->position(), at) <= range)
            out.push_back(u);
    });
}

void ThorBullet::EnemyTakeDamage(MainCharacter* attacker) {
    // Chosen before the first hit, which may kill or emit.
    std::vector<MainCharacter*> targets = std::move(struck_);
    // Drops the last strike's units but keeps the memory. Between strikes struck_ still holds old
    // pointers, so it must not be read before this clear.
    targets.clear();
    AppendTargetsInRange(explosionRadius, targets);
    for (MainCharacter* u : targets)
        u->GetHit(attacker, animData.dmg, animData.direction, nullptr, glm::vec3(0.0f));
    struck_ = std::move(targets);
}
