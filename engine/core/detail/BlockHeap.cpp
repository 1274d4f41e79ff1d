#include "engine/core/detail/BlockHeap.h"

#include <algorithm>
#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROWFALL_BLOCKS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWFALL_BLOCKS_PLAIN 1
#endif
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 256;  // up to 4 KB
constexpr std::size_t kFirstRegion = 64 * 1024;
constexpr std::size_t kLargestRegion = 4 * 1024 * 1024;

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
            auto* r = static_cast<Region*>(::operator new(size));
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
            ::operator delete(r);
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
