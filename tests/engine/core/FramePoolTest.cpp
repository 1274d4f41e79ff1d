// Routine frames and the blocks routines share come from per-size free lists: a released block is
// handed to the next request of its size class, other classes and large blocks are not mixed up,
// and an engine reset gives every kept block back.
#include "engine/core/FramePool.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/detail/BlockHeap.h"

namespace {

using engine::detail::AllocateFrame;
using engine::detail::CountFramePool;
using engine::detail::ReleaseFrame;
using engine::detail::TrimFramePool;

class FramePoolTest : public ::testing::Test {
protected:
    void SetUp() override {
        TrimFramePool();
        base_ = CountFramePool().inUse;
    }
    void TearDown() override { engine::Engine::Reset(); }
    // Blocks this test holds: others may still be out from before it.
    std::size_t InUse() const { return CountFramePool().inUse - base_; }
    std::size_t base_ = 0;
};

TEST_F(FramePoolTest, ReleasedBlocksServeTheirOwnSizeClass) {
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

TEST_F(FramePoolTest, LargeBlocksAndOddSizesStayUsable) {
    for (std::size_t size : {std::size_t{1}, std::size_t{64}, std::size_t{65}, std::size_t{4096},
                             std::size_t{4097}, std::size_t{100000}}) {
        void* p = AllocateFrame(size);
        ASSERT_NE(p, nullptr);
        std::memset(p, 0x5a, size);  // the whole size is writable
        ReleaseFrame(p, size);
    }
    ReleaseFrame(nullptr, 64);
    // Only the pooled sizes are kept, one block per class met: 1 and 64 bytes share one, 65 and
    // 4096 have their own, larger ones went back to the heap.
    EXPECT_EQ(CountFramePool().kept, 3u);
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(FramePoolTest, FramesOfEverySizeAreReusedAfterTheFirstRound) {
    // Blocks of many sizes at once, released and asked for again in another order: the second
    // round finds every one among the kept blocks.
    constexpr std::size_t kSizes[] = {24, 64, 65, 200, 512, 513, 1000, 2048, 4000, 4096};
    void* first[std::size(kSizes)];
    for (std::size_t i = 0; i < std::size(kSizes); ++i) first[i] = AllocateFrame(kSizes[i]);
    EXPECT_EQ(InUse(), std::size(kSizes));
    for (std::size_t i = 0; i < std::size(kSizes); ++i) ReleaseFrame(first[i], kSizes[i]);
    const std::size_t kept = CountFramePool().kept;
    EXPECT_EQ(kept, std::size(kSizes));
    for (std::size_t i = std::size(kSizes); i-- > 0;) {
        void* again = AllocateFrame(kSizes[i]);
        EXPECT_EQ(again, first[i]) << "size " << kSizes[i];
        std::memset(again, 0x11, kSizes[i]);
    }
    EXPECT_EQ(CountFramePool().kept, 0u);
    for (std::size_t i = 0; i < std::size(kSizes); ++i) ReleaseFrame(first[i], kSizes[i]);
}

TEST_F(FramePoolTest, ResetGivesKeptBlocksBackAndKeepsLiveOnes) {
    void* kept = AllocateFrame(300);
    void* live = AllocateFrame(300);
    ReleaseFrame(kept, 300);
    ASSERT_EQ(CountFramePool().kept, 1u);
    engine::Engine::Reset();
    EXPECT_EQ(CountFramePool().kept, 0u);
    EXPECT_EQ(InUse(), 1u);
    // A block handed out before the reset is still whole and is kept when released.
    std::memset(live, 0x22, 300);
    ReleaseFrame(live, 300);
    EXPECT_EQ(CountFramePool().kept, 1u);
    EXPECT_EQ(InUse(), 0u);
}

TEST_F(FramePoolTest, ResetLeavesNoFrameInTheBlockHeap) {
    // Kept frames must go back before the block heap is trimmed, or its regions stay held.
    ReleaseFrame(AllocateFrame(300), 300);
    ReleaseFrame(AllocateFrame(2000), 2000);
    engine::Engine::Reset();
    EXPECT_EQ(engine::detail::CountBlocks().inUse, 0u);
    EXPECT_EQ(engine::detail::CountBlocks().regions, 0u);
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

TEST_F(FramePoolTest, RoutinesRunThroughPooledFramesAgainAndAgain) {
    // Frames, nested routines and steppers are made and freed many times over; each run is whole.
    for (int round = 0; round < 50; ++round) {
        int steps = 0;
        engine::RoutineStepper stepper(Nesting(steps));
        while (stepper.Step()) {
        }
        ASSERT_EQ(steps, 6) << "round " << round;
    }
    // Every frame and block went back; the rounds after the first took only kept ones.
    EXPECT_EQ(InUse(), 0u);
    const std::size_t kept = CountFramePool().kept;
    {
        int steps = 0;
        engine::RoutineStepper stepper(Nesting(steps));
        while (stepper.Step()) {
        }
    }
    EXPECT_EQ(CountFramePool().kept, kept);
}

struct Waiter : engine::Component {};

engine::Routine WaitFrames(int frames) {
    for (int i = 0; i < frames; ++i) co_yield nullptr;
}

TEST_F(FramePoolTest, CoroutinesOfTheEngineReuseTheirFramesAndResetFreesThem) {
    auto* go = engine::GameObject::Create<engine::Transform>("waiter");
    auto* owner = go->AddComponent<Waiter>();
    auto cycle = [&] {
        for (int i = 0; i < 5; ++i) owner->StartCoroutine(WaitFrames(i + 1));
        for (int f = 0; f < 7; ++f) engine::Engine::Step(1.0 / 60.0);
    };
    cycle();
    EXPECT_EQ(InUse(), 0u);
    const std::size_t kept = CountFramePool().kept;
    EXPECT_GT(kept, 0u);
    cycle();
    EXPECT_EQ(CountFramePool().kept, kept) << "a second round took blocks it did not need";
    // Routines still waiting when the engine resets are destroyed, and every block goes back.
    owner->StartCoroutine(WaitFrames(100));
    owner->StartCoroutine(WaitFrames(100));
    EXPECT_GT(InUse(), 0u);
    engine::Engine::Reset();
    EXPECT_EQ(InUse(), 0u);
    EXPECT_EQ(CountFramePool().kept, 0u);
}

}  // namespace
