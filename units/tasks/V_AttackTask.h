#pragma once
// V's attack: a player's V casts a laser beam that strikes by itself; an enemy hits directly.
#include "units/tasks/HeroAttackTask.h"

namespace Zarnet {

class V_AttackTask : public HeroAttackTask {
public:
    // The beam strikes three times over its life, each for a third of the entry's damage.
    static constexpr int kTicks = 3;

protected:
    StopTest StopTestAt() const override { return StopTest::BeforeDelay; }
    float RestScale() const override { return 0.5f; }
    void Hit(AnimData& entry) override;
};

}  // namespace Zarnet
