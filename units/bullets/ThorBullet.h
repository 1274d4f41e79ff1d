#pragma once
// The area strike: placed on its target, it strikes at once every living unit of the other side
// within its radius with the attack entry's damage, then lingers as a visual until its live time
// ends.
#include <vector>

#include "data/AnimData.h"
#include "framework/Item.h"
#include "units/bullets/ShooterRef.h"

class MainCharacter;

class ThorBullet : public Zarnet::Item {
public:
    float explosionRadius = 1.5f;  // template data
    AnimData animData;
    ShooterRef root;

    void Initialize() override;
    // Takes the shooter and its attack entry and strikes; the caller has placed the object.
    void SetRoot(MainCharacter* _root, const AnimData& _animData);
    // Live units of the other side, not dying, within range of the strike (the bound included),
    // in registry order.
    std::vector<MainCharacter*> GetAllTargetsInRange(float range) const;

private:
    void AppendTargetsInRange(float range, std::vector<MainCharacter*>& out) const;
    void EnemyTakeDamage(MainCharacter* attacker);

    // The struck units' list, kept for the next strike of this instance.
    std::vector<MainCharacter*> struck_;
};
