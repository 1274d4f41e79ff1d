// The first window's size: shrunk to the display's usable area with its shape kept, never grown.
#include <gtest/gtest.h>

#include "engine/window/SdlWindow.h"

namespace {

TEST(SdlWindowTest, TheFirstSizeFitsTheUsableAreaKeepingItsShape) {
    struct Case {
        const char* what;
        int width, height, areaWidth, areaHeight;
        std::pair<int, int> fitted;
    } cases[] = {
        {"a phone on a 1080 screen", 540, 1170, 1920, 1040, {480, 1040}},
        {"fits already", 540, 1170, 2560, 1400, {540, 1170}},
        {"narrow area", 540, 1170, 270, 2000, {270, 585}},
        {"no area known", 540, 1170, 0, 0, {540, 1170}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(engine::SdlWindow::FitSize(c.width, c.height, c.areaWidth, c.areaHeight), c.fitted)
            << c.what;
}

}  // namespace
