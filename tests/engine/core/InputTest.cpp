/*
 * Feeds scripted pointer and key events into the static Input and checks what its getters report
 * frame by frame. A test queues events on a ScriptedInput, with NextFrame closing one frame's
 * share, and a call to Input::BeginFrame then takes in the next share before the getters are read.
 * Input is shared by the whole program and keeps the address of its source, so the fixture
 * installs script_ before a test and resets Input after it.
 */
#include "engine/core/Input.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::SetSource(&script_); }
    // Runs while script_ still exists, so Input does not keep the address of a dead member.
    void TearDown() override { Input::Reset(); }
    ScriptedInput script_;
};

TEST_F(InputTest, PressAndReleaseLastExactlyOneFrame) {
    // NextFrame(2) moves on two frames: press in frame 0, move in frame 1, nothing in frame 2,
    // release in frame 3.
    script_.Press(10, 20).NextFrame().MoveTo(30, 40).NextFrame(2).Release(50, 60);
    struct Frame {
        bool down, held, up;
        glm::vec3 position;
        int touches;
    };
    const Frame frames[] = {
        {true, true, false, {10, 20, 0}, 1},    // pressed
        {false, true, false, {30, 40, 0}, 1},   // dragged
        {false, true, false, {30, 40, 0}, 1},   // held still
        {false, false, true, {50, 60, 0}, 1},   // released
        {false, false, false, {50, 60, 0}, 0},  // script over: position stays
    };
    for (size_t i = 0; i < std::size(frames); ++i) {
        Input::BeginFrame();
        const Frame& f = frames[i];
        EXPECT_EQ(Input::GetMouseButtonDown(0), f.down) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButton(0), f.held) << "frame " << i;
        EXPECT_EQ(Input::GetMouseButtonUp(0), f.up) << "frame " << i;
        EXPECT_EQ(Input::mousePosition(), f.position) << "frame " << i;
        // A touch still counts in the frame that ends it, so the release row expects 1 and only
        // the row after it 0.
        EXPECT_EQ(Input::touchCount(), f.touches) << "frame " << i;
        EXPECT_FALSE(Input::GetMouseButtonDown(1) || Input::GetMouseButton(1) || Input::GetMouseButtonUp(1));
    }
    EXPECT_TRUE(script_.Finished());
}

TEST_F(InputTest, BackKeyIsDownForOneFrame) {
    script_.Back().NextFrame();
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // Back presses and releases within one frame, so both edges show while the key already reads
    // as not held.
    EXPECT_FALSE(Input::GetKey(KeyCode::Escape));
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::None));

    // A held key that repeats is one press.
    script_.Key(KeyCode::Escape, true)
        .NextFrame()
        .Key(KeyCode::Escape, true)
        .NextFrame()
        .Key(KeyCode::Escape, false);
    const bool downs[] = {true, false, false};
    for (bool d : downs) {
        Input::BeginFrame();
        EXPECT_EQ(Input::GetKeyDown(KeyCode::Escape), d);
    }
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TapWithinOneFrameAndStrayReleases) {
    script_.Press(5, 5).Release(6, 6).NextFrame().Release(7, 7);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::BeginFrame();
    // The stray release still moves the pointer to 7,7 but gives no up edge.
    EXPECT_FALSE(Input::GetMouseButtonUp(0));  // nothing was held
    EXPECT_EQ(Input::mousePosition(), glm::vec3(7, 7, 0));
}

TEST_F(InputTest, ChangingTheSourceDropsAHeldPointer) {
    script_.Press(1, 1);
    Input::BeginFrame();
    ASSERT_TRUE(Input::GetMouseButton(0));
    ScriptedInput other;
    Input::SetSource(&other);
    // The held button is dropped by SetSource itself, before another BeginFrame.
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Also detaches other, a local that is gone before TearDown runs.
    Input::SetSource(nullptr);
    Input::BeginFrame();
    EXPECT_EQ(Input::touchCount(), 0);
}

}  // namespace
}  // namespace engine
