/*
 * Supplies the steps a movement routine is built from: StartRun once, then StepTowards and Arrived
 * on each frame. Arrived depends on the tolerance last drawn, so a run that skips the draw keeps
 * the old value.
 */
#include "units/tasks/MovementTask.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "units/CharacterAnim.h"
#include "units/IGameManager.h"

namespace Zarnet {

float MovementTask::BattleMinX() {
    const IGameManager* m = IGameManager::Instance();
    return m ? m->minX : IGameManager::kDefaultMinX;
}

float MovementTask::BattleMaxX() {
    const IGameManager* m = IGameManager::Instance();
    return m ? m->maxX : IGameManager::kDefaultMaxX;
}

glm::vec3 MovementTask::MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDelta) {
    const glm::vec3 delta = target - current;
    const float distance = glm::length(delta);
    // The last step lands exactly on the target, and the zero test keeps the division below
    // defined. From (0, 0, 0) to (3, 4, 0) with maxDelta 1 the result is (0.6, 0.8, 0).
    if (distance <= maxDelta || distance == 0.0f) return target;
    return current + delta / distance * maxDelta;
}

void MovementTask::StartRun() {
    if (anim) anim->PlayAnim(anim->GetAnimData(AnimID::Run, AnimDirection::Len, 1.0f), true, 1.0f, true);
    DrawTolerance();
}

void MovementTask::DrawTolerance() {
    tolerance = engine::Random::Range(kMinTolerance, kMaxTolerance);
}

void MovementTask::StepTowards(const glm::vec3& to) {
    glm::vec3 next = MoveTowards(rootTf->position(), to, moveSpeed * engine::Time::deltaTime());
    // Whatever the unit walks to, it stays on the battlefield.
    next.x = std::clamp(next.x, BattleMinX(), BattleMaxX());
    rootTf->SetPosition(next);
}

// Both tests must pass: with tolerance 0.2, an offset of (0.4, 0.1) has arrived and (0.1, 0.4) has
// not. A tolerance above kArrivalDistance adds no limit, since the y gap cannot exceed the
// distance.
bool MovementTask::Arrived(const glm::vec3& to) const {
    const glm::vec3 p = rootTf->position();
    return glm::distance(p, to) <= kArrivalDistance && std::abs(p.y - to.y) <= tolerance;
}

}  // namespace Zarnet
