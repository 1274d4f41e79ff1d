#pragma once
// I's attack: a player's ranged I launches a homing missile; everyone else hits directly.
#include "units/tasks/HeroAttackTask.h"

namespace Zarnet {

class I_AttackTask : public HeroAttackTask {
protected:
    AnimData* ChooseEntry() override { return SecondForRangedEnemy(); }
    float RestScale() const override { return 2.0f; }
    void Hit(AnimData& entry) override;
};

}  // namespace Zarnet
