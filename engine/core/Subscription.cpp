#include "engine/core/Subscription.h"

#include <mutex>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROWFALL_SLOTS_PLAIN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWFALL_SLOTS_PLAIN 1
#endif
#endif

namespace engine::detail {
namespace {

// Freed slot blocks wait here for the next subscription, so listening to a pooled object over and
// over stays off the system heap. Locked because a subscription may end on a worker thread.
struct SlotBlocks {
    struct Free {
        Free* next;
    };
    std::mutex lock;
    Free* head = nullptr;
};

[[maybe_unused]] SlotBlocks& Blocks() {
    static SlotBlocks* blocks = new SlotBlocks();  // never destroyed: slots may die at exit
    return *blocks;
}

}  // namespace

uint64_t NextListenerId() {
    static uint64_t next = 1;
    return next++;
}

void* GetListenerSlotBlock(std::size_t size) {
#if !defined(ROWFALL_SLOTS_PLAIN)
    if (size <= kListenerSlotBlock) {
        SlotBlocks& b = Blocks();
        {
            std::lock_guard hold(b.lock);
            if (SlotBlocks::Free* f = b.head) {
                b.head = f->next;
                return f;
            }
        }
        return ::operator new(kListenerSlotBlock);
    }
#endif
    return ::operator new(size);
}

void PutListenerSlotBlock(void* block, std::size_t size) noexcept {
#if !defined(ROWFALL_SLOTS_PLAIN)
    if (size <= kListenerSlotBlock) {
        SlotBlocks& b = Blocks();
        auto* f = static_cast<SlotBlocks::Free*>(block);
        std::lock_guard hold(b.lock);
        f->next = b.head;
        b.head = f;
        return;
    }
#endif
    static_cast<void>(size);
    ::operator delete(block);
}

}  // namespace engine::detail
