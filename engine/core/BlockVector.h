#pragma once
// A vector whose storage comes from the engine's block heap, for lists that come and go with scene
// objects in the middle of a fight: once the fight has warmed up they no longer reach the system
// heap. One thread, like the objects themselves.
#include <vector>

#include "engine/core/detail/BlockHeap.h"

namespace engine {

template <class T>
using BlockVector = std::vector<T, detail::BlockAllocator<T>>;

}  // namespace engine
