#pragma once
// Internal: the heap of scene objects (game objects, components) and the small containers that
// come and go with them. Blocks are cut in the order they are asked for from regions of 2 MB, then
// 4 MB, so a pool that builds a new instance in the middle of a fight seldom reaches the system
// heap, and what one instance is made of lies together as it would from a fresh heap. On Linux a
// region is its own mapping on a 2 MB boundary, advised for huge pages. A freed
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

// A standard allocator over a pair of block functions, for a container's storage or
// std::allocate_shared.
using GetBlockFn = void* (*)(std::size_t);
using PutBlockFn = void (*)(void*, std::size_t) noexcept;
template <class T, GetBlockFn Get, PutBlockFn Put>
struct BlockFnAllocator {
    using value_type = T;
    template <class U>
    struct rebind {
        using other = BlockFnAllocator<U, Get, Put>;
    };
    BlockFnAllocator() = default;
    template <class U>
    BlockFnAllocator(const BlockFnAllocator<U, Get, Put>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(Get(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { Put(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const BlockFnAllocator<U, Get, Put>&) const noexcept {
        return true;
    }
};

// The block heap's blocks for a container's storage.
template <class T>
using BlockAllocator = BlockFnAllocator<T, AllocateBlock, ReleaseBlock>;

}  // namespace engine::detail
