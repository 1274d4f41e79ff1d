// The software painter: soft edges, blending and text placement.
#include <gtest/gtest.h>

#include "engine/paint/PixelCanvas.h"

using namespace engine;

namespace {

TEST(PixelCanvasTest, ShapesHaveSoftEdgesAndBlendOver) {
    PixelCanvas c(20, 20);
    c.Fill([](glm::vec2 p) { return sdf::Circle(p, {10, 10}, 5.5f); }, Color::red());
    EXPECT_EQ(c.At(10, 10), Color::red());
    EXPECT_EQ(c.At(0, 0).a, 0.0f);
    const Color edge = c.At(15, 10);  // the rim runs through this pixel's centre
    EXPECT_GT(edge.a, 0.2f);
    EXPECT_LT(edge.a, 0.8f);
    c.Fill([](glm::vec2 p) { return sdf::RoundedBox(p, {10, 10}, {10, 10}, 0); }, Color(0, 0, 1, 0.5f));
    const Color mixed = c.At(10, 10);
    EXPECT_NEAR(mixed.r, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.b, 0.5f, 0.01f);
    EXPECT_NEAR(mixed.a, 1.0f, 0.01f);
}

TEST(PixelCanvasTest, TextIsPaintedWhereItIsCentred) {
    PixelCanvas c(60, 30);
    c.Text("AB", {30, 15}, 14, Color::white());
    float left = 0, right = 0, outside = 0;
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 60; ++x) {
            const float a = c.At(x, y).a;
            if (x < 8 || x >= 52 || y < 6 || y >= 24)
                outside += a;
            else
                (x < 30 ? left : right) += a;
        }
    EXPECT_GT(left, 20.0f);
    EXPECT_GT(right, 20.0f);
    EXPECT_EQ(outside, 0.0f);
    EXPECT_FLOAT_EQ(PixelCanvas::TextWidth("AB", 14), 22.0f);  // two glyphs of 5 and a gap, 2 px a cell
}

}  // namespace
