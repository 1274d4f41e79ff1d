// Window events turning into the engine's pointer and Back key; events are made by hand, no window.
#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/window/SdlInputSource.h"

using namespace engine;

namespace {

// Builds a mouse button event in SDL's own terms: pixels with y counted from the top. The which
// field tells a real mouse from the copies SDL makes of touches.
SDL_Event Button(bool down, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels, so the source
// has to scale them by the screen size.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

SDL_Event Key(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputSourceTest : public ::testing::Test {
protected:
    // The size must be known before events are fed, as both the y flip and the finger scaling
    // depend on it.
    void SetUp() override { input.SetScreenSize(100, 200); }
    // Collects into a fresh vector each time, so a second call shows whether the source has
    // emptied its queue.
    std::vector<InputEvent> Poll() {
        std::vector<InputEvent> out;
        input.Poll(out);
        return out;
    }
    SdlInputSource input;
};

// Row y becomes 199 - y in a window 200 high: 0 gives 199, 150 gives 49 and the last row, 199,
// gives 0.
TEST_F(SdlInputSourceTest, TheMouseIsThePointerInPixelsFromTheBottomLeft) {
    input.Feed(Button(true, 10, 0));
    input.Feed(Motion(20, 150));
    input.Feed(Button(false, 30, 199));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].position, glm::vec2(10, 199));  // the top row of the window
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(events[1].position, glm::vec2(20, 49));
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].position, glm::vec2(30, 0));
    EXPECT_TRUE(Poll().empty()) << "a poll hands each event on once";
}

// Feed returns false for an event it does not use. SDL can report one touch both as a finger and
// as a mouse event, and taking both would press the pointer twice.
TEST_F(SdlInputSourceTest, OtherButtonsAndSdlsMouseCopiesOfTouchesAreIgnored) {
    EXPECT_FALSE(input.Feed(Button(true, 1, 1, 0, SDL_BUTTON_RIGHT)));
    EXPECT_FALSE(input.Feed(Button(true, 1, 1, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.Feed(Motion(5, 5, SDL_TOUCH_MOUSEID)));
    EXPECT_TRUE(Poll().empty());
}

// Of seven events, just the three of finger 7 may come through. Its press at (0.5, 0.25) is pixel
// (50, 50) from the top, hence y 199 - 50 = 149.
TEST_F(SdlInputSourceTest, TheFirstFingerDrivesThePointerAndASecondOneDoesNot) {
    input.Feed(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
    input.Feed(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f));
    input.Feed(Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f));
    input.Feed(Motion(3, 3));  // the mouse waits while a finger holds the pointer
    input.Feed(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f));
    // Lifting the second finger must not release the pointer, which finger 7 still holds.
    input.Feed(Finger(SDL_FINGERUP, 8, 0.2f, 0.2f));
    input.Feed(Finger(SDL_FINGERUP, 7, 1.0f, 0.5f));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::PointerDown);
    EXPECT_EQ(events[0].position, glm::vec2(50, 149));
    EXPECT_EQ(events[1].type, InputEvent::Type::PointerMove);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].position, glm::vec2(100, 99));
    EXPECT_FALSE(input.pointerDown());
}

// Escape's automatic repeat is dropped and its release passes, so the four Back events yield down,
// up, down. A key with no mapping is refused by Feed.
TEST_F(SdlInputSourceTest, EscapeAndTheBackKeyAreBackWithoutRepeats) {
    input.Feed(Key(true, SDLK_ESCAPE));
    input.Feed(Key(true, SDLK_ESCAPE, true));
    input.Feed(Key(false, SDLK_ESCAPE));
    input.Feed(Key(true, SDLK_AC_BACK));
    EXPECT_FALSE(input.Feed(Key(true, SDLK_a)));
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].type, InputEvent::Type::KeyDown);
    EXPECT_EQ(events[0].key, KeyCode::Escape);
    EXPECT_EQ(events[1].type, InputEvent::Type::KeyUp);
    EXPECT_EQ(events[2].type, InputEvent::Type::KeyDown);
}

// Cancel releases at the last known position, (40, 40) from the top, which is y 199 - 40 = 159.
// The second call finds nothing held, and the real release that follows must not produce another
// up event.
TEST_F(SdlInputSourceTest, CancelLetsGoOfAHeldPointerOnce) {
    input.Feed(Button(true, 10, 10));
    input.Feed(Motion(40, 40));
    input.Cancel();
    input.Cancel();
    EXPECT_FALSE(input.Feed(Button(false, 50, 50))) << "the release after a cancel is no second release";
    const auto events = Poll();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[2].type, InputEvent::Type::PointerUp);
    EXPECT_EQ(events[2].position, glm::vec2(40, 159));
}

}  // namespace
