#pragma once
// The ice over a stunned unit: it freezes in, thaws out at the end of the stun and goes back to its
// pool, at once when its unit dies first.
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "units/skills/SkillItem.h"

namespace engine {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace engine

class Skill_ICE : public SkillItem {
public:
    // How long before the end the thaw starts.
    static constexpr float kThaw = 0.8f;

    // Template data.
    engine::SkeletonAnimation* anim = nullptr;
    engine::SkeletonRenderer* render = nullptr;

    engine::Ref<MainCharacter> root;
    float duration = 0.0f;

    // Called by the stun on the visual it emitted onto its unit.
    void SetData(MainCharacter* _root, float _duration);
    // From the setup pose, once.
    void PlayAnim(const std::string& name);
    // A unit died: the ice of that unit goes.
    void OnKillIce(MainCharacter* _root);

    void OnDisable() override;

protected:
    void OnKill() override;

private:
    engine::Routine Run();
    engine::Subscription killIce_;
};
