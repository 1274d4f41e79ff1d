#include "engine/core/FramePool.h"

#include <array>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define ROWFALL_FRAME_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROWFALL_FRAME_POOL 0
#endif
#endif
#ifndef ROWFALL_FRAME_POOL
#define ROWFALL_FRAME_POOL 1
#endif

namespace engine::detail {
namespace {

constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;  // up to 4 KB

struct FreeFrame {
    FreeFrame* next;
};

struct FreeLists {
    std::array<FreeFrame*, kClasses> heads{};
    ~FreeLists() {
        for (FreeFrame* f : heads)
            while (f) {
                FreeFrame* next = f->next;
                ::operator delete(f);
                f = next;
            }
    }
};

FreeLists& Lists() {
    thread_local FreeLists lists;
    return lists;
}

std::size_t ClassOf(std::size_t size) {
    return (size + kGrain - 1) / kGrain - 1;
}

}  // namespace

void* AllocateFrame(std::size_t size) {
    if (!ROWFALL_FRAME_POOL || size == 0 || ClassOf(size) >= kClasses) return ::operator new(size);
    const std::size_t c = ClassOf(size);
    FreeFrame*& head = Lists().heads[c];
    if (FreeFrame* f = head) {
        head = f->next;
        return f;
    }
    return ::operator new((c + 1) * kGrain);
}

void ReleaseFrame(void* frame, std::size_t size) noexcept {
    if (!frame) return;
    if (!ROWFALL_FRAME_POOL || size == 0 || ClassOf(size) >= kClasses) {
        ::operator delete(frame);
        return;
    }
    auto* f = static_cast<FreeFrame*>(frame);
    FreeFrame*& head = Lists().heads[ClassOf(size)];
    f->next = head;
    head = f;
}

}  // namespace engine::detail
