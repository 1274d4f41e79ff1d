/*
 * Checks that a size with a zero or negative side leaves the last good one in place and is logged,
 * and that sleep timeouts read back as set.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include "engine/core/Log.h"

namespace engine {
namespace {

TEST(ScreenTest, ResolutionKeepsTheLastValidSize) {
    Screen::SetResolution(720, 1280);
    // Capture starts after the valid call, so four bad pairs must give exactly four messages.
    LogCapture log;
    const int bad[][2] = {{0, 100}, {100, 0}, {-1, 100}, {100, -5}};
    for (const auto& b : bad) Screen::SetResolution(b[0], b[1]);
    EXPECT_EQ(Screen::width(), 720);
    EXPECT_EQ(Screen::height(), 1280);
    EXPECT_EQ(log.Count("Screen.SetResolution"), 4u);
}

TEST(ScreenTest, SleepTimeoutAcceptsTheSpecialValues) {
    for (int v : {SleepTimeout::NeverSleep, SleepTimeout::SystemSetting, 30}) {
        Screen::SetSleepTimeout(v);
        EXPECT_EQ(Screen::sleepTimeout(), v);
    }
}

}  // namespace
}  // namespace engine
