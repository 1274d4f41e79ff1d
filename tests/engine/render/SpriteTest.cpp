/*
 * Checks when a sprite gets its pixels. A source set with SetPixelSource runs at the first call of
 * pixels(), at most once, and its result is kept; pixels set directly replace a source that has
 * not run.
 */
#include <gtest/gtest.h>

#include "engine/render/Sprite.h"

using namespace engine;

namespace {

TEST(SpriteTest, APixelSourceRunsOnceOnTheFirstRead) {
    Sprite s("dot", 2, 1);
    int runs = 0;
    s.SetPixelSource([&] {
        ++runs;
        return std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8};
    });
    EXPECT_EQ(runs, 0) << "nothing is painted before someone reads the pixels";
    // Reading the size must not run the source: 2 by 1 pixels give 0.02 by 0.01 units from the
    // dimensions alone.
    EXPECT_EQ(s.size(), glm::vec2(0.02f, 0.01f));
    EXPECT_EQ(s.pixels(), (std::vector<uint8_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.pixels().size(), 8u);
    EXPECT_EQ(runs, 1);
}

TEST(SpriteTest, PixelsOfTheWrongSizeFromASourceAreRefusedOnce) {
    Sprite s("dot", 2, 2);
    int runs = 0;
    s.SetPixelSource([&] {
        ++runs;
        // Three bytes, where 2 by 2 pixels of four bytes need 16. The result is dropped, and the
        // second read must not run the source again.
        return std::vector<uint8_t>(3, 0);
    });
    EXPECT_TRUE(s.pixels().empty());
    EXPECT_TRUE(s.pixels().empty());
    EXPECT_EQ(runs, 1);
}

TEST(SpriteTest, SetPixelsReplacesAPendingSource) {
    Sprite s("dot", 1, 1);
    bool ran = false;
    s.SetPixelSource([&] {
        ran = true;
        return std::vector<uint8_t>{9, 9, 9, 9};
    });
    s.SetPixels({1, 2, 3, 4});
    EXPECT_EQ(s.pixels(), (std::vector<uint8_t>{1, 2, 3, 4}));
    EXPECT_FALSE(ran);
}

}  // namespace
