/*
 * Waits a frame, then sets the unit to a random place near its own, at depth 0.
 */
#include "units/tasks/CharacterTocBienTask.h"

#include "engine/core/Random.h"
#include "engine/core/Transform.h"

namespace Zarnet {

engine::Routine CharacterTocBienTask::Doing() {
    co_yield nullptr;
    if (!rootTf) co_return;
    const glm::vec3 p = rootTf->position();
    // With y = 1 and the unit at height 2, it lands between 3.1 and 3.5 or between 0.5 and 0.9.
    const float ny = engine::Random::Range(0, 100) <= 50 ? p.y + y + engine::Random::Range(0.1f, 0.5f)
                                                         : p.y - y - engine::Random::Range(0.1f, 0.5f);
    const float nx = p.x + engine::Random::Range(-0.5f, 0.5f);
    rootTf->SetPosition(glm::vec3(nx, ny, 0.0f));
}

}  // namespace Zarnet
