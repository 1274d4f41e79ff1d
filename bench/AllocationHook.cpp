// Counts heap allocations for FrameClock: the benchmark executable's own global operator new.
#include <cstdlib>
#include <new>

#include "bench/FrameClock.h"

namespace {
// Grows for the whole run and is not reset, so a caller takes the difference of two readings, as
// FrameClock does.
int64_t allocations = 0;
bool counting = false;

void* Allocate(std::size_t size) {
    if (counting) ++allocations;
    // A request for 0 bytes asks for 1, because malloc(0) may return null and that would be taken
    // for a failure.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
}  // namespace

namespace bench {
int64_t AllocationCount() {
    return allocations;
}
void SetCountingAllocations(bool on) {
    counting = on;
}
}  // namespace bench

void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
// Counts by itself and skips Allocate, which throws; here failure is a null pointer.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    if (counting) ++allocations;
    return std::malloc(size ? size : 1);
}
// Memory from the operators above comes from malloc, so each delete must use free.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
