/*
 * Replaces the global operator new and delete, and records the largest single request while a
 * probe lives. The record is shared by the whole process, so a second probe would restart the
 * first one's count.
 */
#include "tests/engine/nrbf/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<bool> g_watch{false};
std::atomic<size_t> g_largest{0};
}  // namespace

namespace nrbf_test {

AllocationProbe::AllocationProbe() {
    // Zeroed before watching starts, so that no allocation already counted is wiped.
    g_largest = 0;
    g_watch = true;
}
AllocationProbe::~AllocationProbe() {
    g_watch = false;
}
size_t AllocationProbe::Largest() const {
    return g_largest;
}

}  // namespace nrbf_test

// The replacement pairs malloc with free on purpose.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(size_t n) {
    if (g_watch.load(std::memory_order_relaxed)) {
        size_t seen = g_largest.load(std::memory_order_relaxed);
        // A failed exchange reloads seen, so the loop ends once another thread has stored
        // something at least as large.
        while (n > seen && !g_largest.compare_exchange_weak(seen, n)) {
        }
    }
    // malloc(0) may return null, which would pass for a failure.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}
