#include "units/tasks/CharacterWaitForStart.h"

#include "engine/core/Random.h"

namespace Zarnet {

engine::Routine CharacterWaitForStart::Doing() {
    // A plain wait: keeping one shared wait per drawn duration would grow the cache with every draw.
    co_yield engine::WaitForSeconds{engine::Random::Range(0.0f, kMaxDelay)};
}

}  // namespace Zarnet
