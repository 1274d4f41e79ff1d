#pragma once
// L's attack: a player's bullet appears above the hand as the swing starts, its aim fixed then, and
// flies once the hit delay has passed; an enemy hits directly as the swing starts.
#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "units/tasks/HeroAttackTask.h"

class Bullet;

namespace Zarnet {

class LAttackTask : public HeroAttackTask {
public:
    // How far above the hand the held bullet appears.
    static constexpr glm::vec3 kHeld{0.0f, 1.0f, 0.0f};

protected:
    AnimData* ChooseEntry() override { return SecondForRangedEnemy(); }
    StopTest StopTestAt() const override { return StopTest::BeforeSwing; }
    void OnSwingStart(AnimData& entry) override;
    void Hit(AnimData& entry) override;

private:
    // The bullet held for this swing and its aim.
    engine::Ref<Bullet> held_;
    glm::vec3 aim_{0.0f};
};

}  // namespace Zarnet
