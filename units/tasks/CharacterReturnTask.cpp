/*
 * Yields a single frame and ends, changing nothing on the unit.
 */
#include "units/tasks/CharacterReturnTask.h"

namespace Zarnet {

engine::Routine CharacterReturnTask::Doing() {
    co_yield nullptr;
}

}  // namespace Zarnet
