#pragma once
// What the movement tasks share: the run animation, a destination approached at a bounded speed,
// and the arrival test with a tolerance in y drawn for each run.
#include <glm/vec3.hpp>

#include "units/CharacterTask.h"

namespace Zarnet {

class MovementTask : public CharacterTask {
public:
    static constexpr float kArrivalDistance = 0.5f;
    static constexpr float kMinTolerance = 0.1f;
    static constexpr float kMaxTolerance = 1.0f;

    MovementTask() { priority = TaskPriority::Move; }

    float moveSpeed = 1.5f;  // units per second of game time
    glm::vec3 destination{0.0f};
    float tolerance = kMinTolerance;

    // The battlefield's horizontal bounds (the battle controller's, or its defaults without one).
    static float BattleMinX();
    static float BattleMaxX();
    // At most maxDelta towards the target, never beyond it.
    static glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta);

protected:
    // The run animation, looping, and a fresh tolerance.
    void StartRun();
    void DrawTolerance();
    // One frame's move towards the destination.
    void StepTowards(const glm::vec3& to);
    bool Arrived(const glm::vec3& to) const;
};

}  // namespace Zarnet
