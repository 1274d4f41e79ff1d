#pragma once
// Coroutine frames come from per-size free lists instead of the heap: units switch tasks every few
// frames, and each switch starts routines whose frames would otherwise be a malloc and a free.
// Frames are grouped in 64-byte classes up to 4 KB (larger ones go to the heap); a freed frame is
// kept for the next routine of its class and never given back. Each thread keeps its own lists.
// Blocks over-aligned beyond the default new alignment must not come from here.
// Under AddressSanitizer frames go to the heap, so a use after free is still caught.
#include <cstddef>

namespace engine::detail {

void* AllocateFrame(std::size_t size);
void ReleaseFrame(void* frame, std::size_t size) noexcept;

// The same lists for the small shared blocks a routine makes as it yields (a nested routine, a
// custom wait): std::allocate_shared<T>(FrameAllocator<T>{}, ...).
template <class T>
struct FrameAllocator {
    using value_type = T;
    FrameAllocator() = default;
    template <class U>
    FrameAllocator(const FrameAllocator<U>&) noexcept {}
    T* allocate(std::size_t n) { return static_cast<T*>(AllocateFrame(n * sizeof(T))); }
    void deallocate(T* p, std::size_t n) noexcept { ReleaseFrame(p, n * sizeof(T)); }
    template <class U>
    bool operator==(const FrameAllocator<U>&) const noexcept {
        return true;
    }
};

}  // namespace engine::detail
