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
    root.Take(_root);
    animData = _animData;
    EnemyTakeDamage(_root);
}

std::vector<MainCharacter*> ThorBullet::GetAllTargetsInRange(float range) const {
    const glm::vec3 at = transform()->position();
    return ILiveContent::GetAll<MainCharacter>([&](MainCharacter* u) {
        return !u->IsInState(Zarnet::BaseCharacter::State::Die) && root.IsOpponent(u) &&
               glm::distance(u->transform()->position(), at) <= range;
    });
}

void ThorBullet::EnemyTakeDamage(MainCharacter* attacker) {
    for (MainCharacter* u : GetAllTargetsInRange(explosionRadius))
        u->GetHit(attacker, animData.dmg, animData.direction, nullptr, glm::vec3(0.0f));
}
