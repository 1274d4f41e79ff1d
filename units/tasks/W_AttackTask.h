#pragma once
// W's attack: a player's W fires a piercing bullet that takes half the swing's damage from every
// enemy it crosses; an enemy hits directly.
#include "units/tasks/HeroAttackTask.h"

namespace Zarnet {

class W_AttackTask : public HeroAttackTask {
protected:
    float RestScale() const override { return 2.0f; }
    void Hit(AnimData& entry) override;
    int ReportDamage() const override { return dmg / 2; }
};

}  // namespace Zarnet
