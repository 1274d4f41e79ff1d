/*
 * Checks the queue that carries work from any thread to the frame loop. Posts keep their order,
 * run on the thread that steps the engine, and wait for a later frame instead of the one that
 * picks them up. A reset swaps the queue, which cuts off work posted through an old handle.
 */
#include "engine/sdk/MainThread.h"

#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"

namespace engine {
namespace {

class MainThreadTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
};

TEST_F(MainThreadTest, WorkerPostsRunInOrderOnTheFrameLoop) {
    std::vector<int> ran;
    std::vector<std::thread::id> on;
    std::shared_ptr<MainThreadQueue> queue = MainThread::Queue();
    std::thread worker([&] {
        for (int i = 0; i < 3; ++i)
            queue->Post([&, i] {
                ran.push_back(i);
                on.push_back(std::this_thread::get_id());
            });
    });
    // Joining first means all three posts are queued before any frame runs, and the unguarded
    // vectors are touched by the stepping thread alone.
    worker.join();
    EXPECT_TRUE(ran.empty());
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_EQ(ran, (std::vector<int>{0, 1, 2}));
    for (const auto& id : on) EXPECT_EQ(id, std::this_thread::get_id());
}

TEST_F(MainThreadTest, PostFromGameCodeWaitsForALaterFrame) {
    int ran = 0;
    Engine::Step(0.02);
    MainThread::Post([&] {
        ++ran;
        MainThread::Post([&] { ++ran; });  // a post made while draining waits its own turn
    });
    Engine::Step(0.02);
    EXPECT_EQ(ran, 0) << "a post must not run in the frame that made it ready";
    Engine::Step(0.02);
    EXPECT_EQ(ran, 1);
    // The inner post was made during the previous frame's drain, so it needs two more frames, just
    // as the outer one did.
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_EQ(ran, 2);
}

TEST_F(MainThreadTest, QueueKeptAcrossAResetIsNeverDrained) {
    bool ran = false;
    std::shared_ptr<MainThreadQueue> old = MainThread::Queue();
    Engine::Reset();
    // The shared pointer keeps the old queue alive, so posting is still valid, but the frame loop
    // now drains another queue.
    old->Post([&] { ran = true; });
    Engine::Step(0.02);
    Engine::Step(0.02);
    EXPECT_FALSE(ran);
}

}  // namespace
}  // namespace engine
