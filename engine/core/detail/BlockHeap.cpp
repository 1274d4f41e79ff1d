#include "engine/core/detail/BlockHeap.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROWFALL_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWFALL_BLOCKS_PLAIN 1
#endif
#endif

#if defined(__linux__) && !defined(ROWFALL_BLOCKS_PLAIN)
#define ROWFALL_BLOCKS_MAPPED 1
#include <sys/mman.h>
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 256;  // up to 4 KB
// Regions are whole huge pages, so that the kernel can back them with 2 MB pages where it has
// them: a big fight walks a few thousand objects a frame spread over megabytes, and on 4 KB pages
// their translations alone overflow the TLB.
constexpr std::size_t kHugePage = 2 * 1024 * 1024;
constexpr std::size_t kFirstRegion = kHugePage;
constexpr std::size_t kLargestRegion = 2 * kHugePage;

[[maybe_unused]] std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

[[maybe_unused]] bool Pooled(std::size_t size) {
    return size != 0 && ClassOf(size) < kClasses;
}

struct FreeBlock {
    FreeBlock* next;
};

// A region's header sits at its start; the blocks follow it.
struct Region {
    Region* previous;
    std::size_t bytes;
};
constexpr std::size_t kHeader = (sizeof(Region) + kGrain - 1) / kGrain * kGrain;

#if defined(ROWFALL_BLOCKS_MAPPED)
// Maps a huge page more than asked and gives back the ends, so the region starts on a huge-page
// boundary, and asks for huge pages; without them it is plain memory.
void* NewRegion(std::size_t size) {
    const std::size_t span = size + kHugePage;
    void* raw = mmap(nullptr, span, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (raw == MAP_FAILED) throw std::bad_alloc();
    const auto start = reinterpret_cast<std::uintptr_t>(raw);
    const std::uintptr_t aligned = (start + kHugePage - 1) & ~(kHugePage - 1);
    if (aligned != start) munmap(raw, aligned - start);
    const std::uintptr_t end = aligned + size;
    if (end != start + span) munmap(reinterpret_cast<void*>(end), start + span - end);
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

void DeleteRegion(void* region, std::size_t size) noexcept {
    munmap(region, size);
}
#else
void* NewRegion(std::size_t size) {
    return ::operator new(size);
}

void DeleteRegion(void* region, std::size_t) noexcept {
    ::operator delete(region);
}
#endif

struct Heap {
    std::array<FreeBlock*, kClasses> heads{};
    Region* regions = nullptr;
    char* cursor = nullptr;
    char* end = nullptr;
    std::size_t nextRegion = kFirstRegion;
    BlockCounts counts;

    void* Cut(std::size_t bytes) {
        if (static_cast<std::size_t>(end - cursor) < bytes) {
            // The rest of the old region is left unused: at most one block of the largest class.
            const std::size_t size = nextRegion;
            nextRegion = std::min(kLargestRegion, 2 * nextRegion);
            auto* r = static_cast<Region*>(NewRegion(size));
            r->previous = regions;
            r->bytes = size;
            regions = r;
            cursor = reinterpret_cast<char*>(r) + kHeader;
            end = reinterpret_cast<char*>(r) + size;
            ++counts.regions;
            counts.regionBytes += size;
        }
        void* block = cursor;
        cursor += bytes;
        return block;
    }

    void Trim() noexcept {
        if (counts.inUse != 0) return;
        while (Region* r = regions) {
            regions = r->previous;
            DeleteRegion(r, r->bytes);
        }
        heads.fill(nullptr);
        cursor = end = nullptr;
        nextRegion = kFirstRegion;
        counts = {};
    }
};

// Never destroyed: objects left at exit may still give their blocks back as they die.
[[maybe_unused]] Heap& TheHeap() {
    static Heap* heap = new Heap();
    return *heap;
}

}  // namespace

void* AllocateBlock(std::size_t size) {
#if defined(ROWFALL_BLOCKS_PLAIN)
    return ::operator new(size);
#else
    if (!Pooled(size)) return ::operator new(size);
    Heap& h = TheHeap();
    const std::size_t c = ClassOf(size);
    void* block;
    if (FreeBlock* f = h.heads[c]) {
        h.heads[c] = f->next;
        block = f;
    } else {
        block = h.Cut((c + 1) * kGrain);
    }
    ++h.counts.inUse;
    return block;
#endif
}

void ReleaseBlock(void* block, std::size_t size) noexcept {
    if (!block) return;
#if defined(ROWFALL_BLOCKS_PLAIN)
    static_cast<void>(size);
    ::operator delete(block);
#else
    if (!Pooled(size)) {
        ::operator delete(block);
        return;
    }
    Heap& h = TheHeap();
    const std::size_t c = ClassOf(size);
    auto* f = static_cast<FreeBlock*>(block);
    f->next = h.heads[c];
    h.heads[c] = f;
    --h.counts.inUse;
#endif
}

void TrimBlocks() noexcept {
#if !defined(ROWFALL_BLOCKS_PLAIN)
    TheHeap().Trim();
#endif
}

BlockCounts CountBlocks() noexcept {
#if defined(ROWFALL_BLOCKS_PLAIN)
    return {};
#else
    return TheHeap().counts;
#endif
}

}  // namespace engine::detail
