#pragma once
// Internal: the heap of scene objects (game objects, components) and the small containers that
// come and go with them. Blocks are cut in the order they are asked for from regions that double
// in size, so a pool that builds a new instance in the middle of a fight seldom reaches the system
// heap, and what one instance is made of lies together as it would from a fresh heap. A freed
// block waits on the list of its size class (16-byte steps up to 4 KB; larger ones go to the
// heap) for the next block of that class. Trim gives the regions back once no block is out.
// Blocks are aligned for any type up to the default new alignment. One thread: the objects'.
// Under AddressSanitizer every block is a plain heap allocation, so misuse is still caught.
#include <cstddef>

namespace engine::detail {

void* AllocateBlock(std::size_t size);
void ReleaseBlock(void* block, std::size_t size) noexcept;

// Gives every region back when no block is out (Engine::Reset); otherwise keeps them all.
void TrimBlocks() noexcept;

struct BlockCounts {
    std::size_t inUse = 0;    // handed out and not yet released
    std::size_t regions = 0;  // regions held
    std::size_t regionBytes = 0;
};
BlockCounts CountBlocks() noexcept;

// The same blocks for a container's storage.
template <class T>
struct BlockAllocator {
    using value_type = T;
    BlockAllocator() = default;
    template <class U>
    BlockAllocator(const BlockAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateBlock(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ReleaseBlock(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
