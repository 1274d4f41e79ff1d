/*
 * Walks a unit towards random points below it, one step per frame, until its target is within
 * kNearGap in y, no target is left or a point is reached. The target is looked up again on every
 * frame, so the unit faces whichever one GetTarget returns then.
 */
#include "units/tasks/MoveRandomTask.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "data/ItemType.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "units/CharacterAnim.h"
#include "units/MainCharacter.h"

namespace Zarnet {

void MoveRandomTask::NewLeg() {
    const glm::vec3 p = rootTf->position();
    // The sideways draw is cut to the bounds: from x = 0.4 it spans -0.6 to 1.4, and anything
    // below minX = 0 becomes 0.
    const float x = std::clamp(engine::Random::Range(p.x - 1.0f, p.x + 1.0f), minX, maxX);
    destination = glm::vec3(x, p.y - kLegDown, 0.0f);
    DrawTolerance();
}

engine::Routine MoveRandomTask::Doing() {
    if (!root || (!ItemType::IsMeele(root->id) && !IsEnemy())) co_return;
    MainCharacter* t = GetTarget();
    target = t;
    if (!t) co_return;
    // Within a step the target is the live unit just found: no handle lookups for it.
    auto gap = [&] { return std::abs(t->transform()->position().y - rootTf->position().y); };
    if (gap() <= kNearGap) co_return;
    StartRun();
    NewLeg();
    while (true) {
        t = GetTarget();
        target = t;
        if (!t) co_return;
        FaceTarget(t);
        const glm::vec3 p = rootTf->position();
        const glm::vec3 d = destination - p;
        // A leg whose x is already met is redrawn, which also happens when the clamp at an edge
        // returns the unit's own x.
        if (destination.x == p.x || glm::dot(d, d) < 1e-10f) NewLeg();
        if (gap() <= kNearGap) co_return;
        StepTowards(destination);
        if (gap() <= kNearGap) co_return;
        if (anim) anim->UpdateLayer();
        co_yield nullptr;
        // Arriving ends the whole run, not just the leg.
        if (Arrived(destination)) co_return;
    }
}

}  // namespace Zarnet
