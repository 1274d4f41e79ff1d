#pragma once
// Joker's attack: a slow swing, then a fan of three bullets at +20, 0 and -20 degrees for a
// player; an enemy swings its last entry and hits directly. The entry is chosen on every pass.
#include "units/tasks/HeroAttackTask.h"

namespace Zarnet {

class JokerAttackTask : public HeroAttackTask {
public:
    static constexpr float kFan = 20.0f;  // degrees either side of the aim

protected:
    AnimData* ChooseEntry() override;
    bool ChoosesEveryPass() const override { return true; }
    float SwingScale() const override { return 0.5f; }
    float HitDelay(const AnimData& entry) const override { return 2.0f * entry.animEvent; }
    void Hit(AnimData& entry) override;
};

}  // namespace Zarnet
