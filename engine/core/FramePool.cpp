/*
 * Rounds each request up to a size class and serves it from that class's free list, or from the
 * block heap when the list is empty. ReleaseFrame pushes the block back, so the one freed last is
 * reused first. The lists and counts belong to the thread, and a frame must be released on the
 * thread that allocated it.
 */
#include "engine/core/FramePool.h"

#include <array>
#include <new>

#include "engine/core/detail/BlockHeap.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROWFALL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWFALL_ASAN 1
#endif
#endif

#ifdef ROWFALL_ASAN
#include <sanitizer/asan_interface.h>
#define ROWFALL_POISON(p, n) ASAN_POISON_MEMORY_REGION(p, n)
#define ROWFALL_UNPOISON(p, n) ASAN_UNPOISON_MEMORY_REGION(p, n)
#else
#define ROWFALL_POISON(p, n) static_cast<void>(0)
#define ROWFALL_UNPOISON(p, n) static_cast<void>(0)
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KB

// The link lies inside the freed block, so keeping a block costs no extra memory.
struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    std::size_t kept = 0;
    std::size_t inUse = 0;

    void Trim() noexcept {
        for (std::size_t c = 0; c < kClasses; ++c) {
            FreeFrame* f = heads[c];
            while (f) {
                // The link sits in poisoned memory and must be unpoisoned before it is read.
                ROWFALL_UNPOISON(f, (c + 1) * kGrain);
                FreeFrame* next = f->next;
                ReleaseBlock(f, (c + 1) * kGrain);
                f = next;
            }
            heads[c] = nullptr;
        }
        kept = 0;
    }
    ~FreeLists() { Trim(); }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    // Sizes 1 to 64 give class 0, 65 gives 1 and 4096 gives 63, the last; 4097 gives 64 and is not
    // pooled.
    return (size + kGrain - 1) / kGrain - 1;
}

bool Pooled(std::size_t size) {
    return size != 0 && ClassOf(size) < kClasses;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    if (!Pooled(size)) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    FreeLists& lists = Lists();
    FreeFrame*& head = lists.heads[c];
    void* block;
    if (FreeFrame* f = head) {
        ROWFALL_UNPOISON(f, (c + 1) * kGrain);
        head = f->next;
        --lists.kept;
        block = f;
    } else {
        // Cut from the engine's block heap: a routine of a size class not met before, deep into a
        // fight, seldom reaches the system heap.
        block = AllocateBlock((c + 1) * kGrain);
    }
    ++lists.inUse;
    return block;
}

// The size must be the one given to AllocateFrame: it decides both the heap the block returns to
// and its class.
void ReleaseFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!Pooled(size)) {
        ::operator delete(frame);
        return;
    }
    const std::size_t c = ClassOf(size);
    FreeLists& lists = Lists();
    auto* f = static_cast<FreeFrame*>(frame);
    f->next = lists.heads[c];
    lists.heads[c] = f;
    ++lists.kept;
    --lists.inUse;
    // Comes last, since the link has to be written while the block is still accessible.
    ROWFALL_POISON(f, (c + 1) * kGrain);
}

void TrimFramePool() noexcept {
    Lists().Trim();
}

FramePoolCounts CountFramePool() noexcept {
    const FreeLists& lists = Lists();
    return {lists.kept, lists.inUse};
}

}  // namespace engine::detail
