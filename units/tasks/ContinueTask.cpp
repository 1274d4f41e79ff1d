/*
 * Does no work of its own; being taken is its effect.
 */
#include "units/tasks/ContinueTask.h"

namespace Zarnet {

engine::Routine ContinueTask::Doing() {
    co_return;
}

}  // namespace Zarnet
