#pragma once
// Coroutine frames come from per-size free lists instead of the heap: units switch tasks every few
// frames, and each switch starts routines whose frames would otherwise be a malloc and a free. New
// blocks are cut from the engine's block heap (detail/BlockHeap), so they seldom reach the system heap.
// Frames are grouped in 64-byte classes up to 4 KB (larger ones go to the heap); a freed frame is
// kept for the next routine of its class until the world is replaced (Engine::Reset), which gives
// the kept blocks back to the block heap. Routines run on the objects' thread only, as the block heap asks.
// Blocks over-aligned beyond the default new alignment must not come from here. Under AddressSanitizer a kept
// block is poisoned, so a use after release is still caught.
#include <cstddef>

#include "engine/core/detail/BlockHeap.h"

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void ReleaseFrame(void* frame, std::size_t size) noexcept;

// Gives every kept block back to the heap. Blocks in use are not touched; they are kept again
// when released.
void TrimFramePool() noexcept;

// Pooled blocks of this thread: kept for reuse, and handed out and not yet released.
struct FramePoolCounts {
    std::size_t kept = 0;
    std::size_t inUse = 0;
};
FramePoolCounts CountFramePool() noexcept;

// The same lists for the small blocks a routine makes as it yields (a nested routine, a custom
// wait): std::allocate_shared<T>(FrameAllocator<T>{}, ...).
template <class T>
using FrameAllocator = BlockFnAllocator<T, AllocateFrame, ReleaseFrame>;

}  // namespace engine::detail
