#pragma once
// The CAB skill's vehicle: it rolls in from the left edge, beeps, then races across its row to the
// right and back to its pool, hitting every enemy it runs into, once per contact.
#include "engine/core/Routine.h"
#include "units/skills/SkillItem.h"

namespace engine {
class SkeletonAnimation;
class SkeletonRenderer;
}  // namespace engine

class SkillCAB : public SkillItem {
public:
    static constexpr float kStopX = -1.2f;
    static constexpr float kEndX = 15.0f;
    static constexpr float kRollIn = 0.5f;
    static constexpr float kBeep = 1.0f;

    // Template data.
    engine::SkeletonAnimation* anim = nullptr;
    engine::SkeletonRenderer* render = nullptr;
    float animDuration = 1.0f;

    int dmg = 0;

    // Starts the run; returns how long the race across takes.
    float SetData(int _dmg);
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    engine::Routine Run();
};
