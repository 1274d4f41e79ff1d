// Routine frames and the blocks routines share come from per-size free lists: a released block is
// handed to the next request of its size class, other classes and large blocks are not mixed up.
#include "engine/core/FramePool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/Routine.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif

using engine::detail::AllocateFrame;
using engine::detail::ReleaseFrame;

TEST(FramePoolTest, ReleasedBlocksServeTheirOwnSizeClass) {
    if (!kPooled) GTEST_SKIP() << "frames go to the heap under AddressSanitizer";
    void* a = AllocateFrame(100);
    std::memset(a, 0xab, 100);
    ReleaseFrame(a, 100);
    // 65 to 128 bytes share a class; 129 is the next one.
    void* other = AllocateFrame(129);
    EXPECT_NE(other, a);
    void* same = AllocateFrame(128);
    EXPECT_EQ(same, a);
    ReleaseFrame(same, 128);
    ReleaseFrame(other, 129);
}

TEST(FramePoolTest, LargeBlocksAndOddSizesStayUsable) {
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{4096},
                             std::size_t{4097}, std::size_t{100000}}) {
        void* p = AllocateFrame(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5a, size);  // the whole size is writable
        ReleaseFrame(p, size);
    }
    ReleaseFrame(nullptr, 64);
}

engine::Routine Counting(int& steps) {
    for (int i = 0; i < 3; ++i) {
        ++steps;
        co_yield nullptr;
    }
}

engine::Routine Nesting(int& steps) {
    co_yield Counting(steps);
    co_yield Counting(steps);
}

TEST(FramePoolTest, RoutinesRunThroughPooledFramesAgainAndAgain) {
    // Frames, nested routines and steppers are made and freed many times over; each run is whole.
    for (int round = 0; round < 50; ++round) {
        int steps = 0;
        engine::RoutineStepper stepper(Nesting(steps));
        while (stepper.Step()) {
        }
        ASSERT_EQ(steps, 6) << "round " << round;
    }
}

}  // namespace
