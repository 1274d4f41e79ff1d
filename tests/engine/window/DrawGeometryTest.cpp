// Where items land in the window and how their triangles are made.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "engine/render/DrawItem.h"
#include "engine/window/DrawGeometry.h"
#include "engine/window/FramePacer.h"

using namespace engine;

namespace {

// A camera whose numbers are easy to check by hand: a half-height of 5 units makes 10 units fill
// 100 pixels, so one unit is ten pixels and the world origin lands at (100, 50).
CameraParams Ortho() {
    CameraParams c;
    c.position = {0, 0, -10};
    c.orthographicSize = 5;
    c.pixelWidth = 200;
    c.pixelHeight = 100;
    return c;
}

TEST(DrawGeometryTest, WorldPointsGoThroughTheCameraAndScreenPointsFlipOnly) {
    const CameraParams cam = Ortho();
    // The window height is passed separately because screen-space points need it for their y flip,
    // without any camera. World (1, 2) goes to 100 + 10 and 50 - 20; screen (1, 2) goes to 100 - 2
    // = 98 down.
    const ItemProjector p(100, &cam);
    EXPECT_EQ(*p.ToWindow({0, 0, 0}, false), glm::vec2(100, 50));
    EXPECT_EQ(*p.ToWindow({1, 2, 0}, false), glm::vec2(110, 30));
    EXPECT_EQ(*p.ToWindow({1, 2, 0}, true), glm::vec2(1, 98));
    EXPECT_FLOAT_EQ(p.PixelsPerUnit({3, 3, 0}, false), 10.0f);
    EXPECT_FLOAT_EQ(p.PixelsPerUnit({3, 3, 0}, true), 1.0f);

    CameraParams persp = cam;
    persp.orthographic = false;
    const ItemProjector q(100, &persp);
    // The camera sits at z -10 and looks towards larger z, so z -20 is behind it. The result is
    // empty, since dividing by a negative depth would give a mirrored point in the window.
    EXPECT_FALSE(q.ToWindow({0, 0, -20}, false)) << "behind a perspective camera";
}

// The rectangle is x, y, width and height counted from the bottom of the image, while the
// resulting v runs down from the top. Corners come bottom-left, bottom-right, top-right, top-left.
TEST(DrawGeometryTest, CornerUvsFollowTheSubRectangleAndMirrorTheWholeImage) {
    const auto plain = CornerUVs({0, 0, 1, 1}, false, false);
    EXPECT_EQ(plain[0], glm::vec2(0, 1));  // bottom-left corner shows the bottom-left of the texture
    EXPECT_EQ(plain[2], glm::vec2(1, 0));
    // The left half of a horizontally filled image, mirrored, shows the image's right half.
    const auto half = CornerUVs({0, 0, 0.5f, 1}, true, false);
    // Mirroring replaces u by 1 - u across the whole image, so the left corner goes from 0 to 1
    // and the right corner stays at 0.5.
    EXPECT_EQ(half[0], glm::vec2(1, 1));
    EXPECT_EQ(half[1], glm::vec2(0.5f, 1));
    const auto up = CornerUVs({0, 0, 1, 1}, false, true);
    EXPECT_EQ(up[0], glm::vec2(0, 0));
}

TEST(DrawGeometryTest, ATriangleSliceTakesItsUvsFromItsBox) {
    // A radial fill slice: centre, edge point, tip twice; uvRect is the slice's box in the image.
    Triangles t;
    // Repeating the tip lets a triangle pass through the quad path: the quad's other triangle has
    // no area and draws nothing.
    AppendQuad({glm::vec2(50, 50), glm::vec2(100, 50), glm::vec2(100, 0), glm::vec2(100, 0)},
               {0.5f, 0.5f, 0.5f, 0.5f}, false, false, Color::white(), t);
    ASSERT_EQ(t.vertices.size(), 4u);
    EXPECT_EQ(t.vertices[0].uv, glm::vec2(0.5f, 0.5f));  // the image's centre
    EXPECT_EQ(t.vertices[1].uv, glm::vec2(1.0f, 0.5f));
    EXPECT_EQ(t.vertices[2].uv, glm::vec2(1.0f, 0.0f));  // its top-right corner
}

// Each point of the strip gives two vertices, one on either side, and each segment two triangles:
// three points make 6 vertices and 2 * 6 = 12 indices. Vertices 2 and 3 belong to the middle
// point.
TEST(DrawGeometryTest, LineStripsKeepTheirWidthThroughJoinsAndCapSharpMiters) {
    Triangles t;
    AppendLineStrip({{0, 0}, {10, 0}, {10, 10}}, {4, 4, 4}, Color::red(), Color::blue(), t);
    ASSERT_EQ(t.vertices.size(), 6u);
    ASSERT_EQ(t.indices.size(), 12u);
    EXPECT_FLOAT_EQ(glm::distance(t.vertices[0].position, t.vertices[1].position), 4.0f);
    // The right-angle join is mitred: its corners lie sqrt(2) * half-width from the point.
    EXPECT_NEAR(glm::distance(t.vertices[2].position, glm::vec2(10, 0)), 2.0f * std::sqrt(2.0f), 1e-4f);
    EXPECT_EQ(t.vertices[0].color, Color::red());
    EXPECT_EQ(t.vertices[5].color, Color::blue());
    EXPECT_FLOAT_EQ(t.vertices[2].color.r, 0.5f);  // halfway along the strip's length

    Triangles sharp;
    // The strip turns back almost on itself. An uncapped miter here would reach about 80 pixels
    // from the point, so the join is held to twice the half-width of 2.
    AppendLineStrip({{0, 0}, {10, 0}, {0, 0.5f}}, {4, 4, 4}, Color::white(), Color::white(), sharp);
    EXPECT_LE(glm::distance(sharp.vertices[2].position, glm::vec2(10, 0)), 4.0f + 1e-4f);

    Triangles none;
    // A single point has no direction to be widened across, so it adds nothing.
    AppendLineStrip({{0, 0}}, {4}, Color::white(), Color::white(), none);
    EXPECT_TRUE(none.vertices.empty());
}

// Wait takes the current time and the rate and returns the seconds to sleep. At 50 frames a second
// the slots are 0.02 apart: after 10.0 the next is 10.02, so a call at 10.005 waits 0.015.
TEST(FramePacerTest, HoldsTheRateAndStartsAgainAfterAStall) {
    FramePacer pacer;
    EXPECT_DOUBLE_EQ(pacer.Wait(10.0, 50), 0.0);  // the first frame goes at once
    EXPECT_NEAR(pacer.Wait(10.005, 50), 0.015, 1e-9);
    EXPECT_NEAR(pacer.Wait(10.041, 50), 0.0, 1e-9);  // a little late: no wait, schedule kept
    // The late frame belonged to the 10.04 slot, so the next one is due at 10.06 and not 0.02
    // after the late call; small delays do not add up.
    EXPECT_NEAR(pacer.Wait(10.05, 50), 0.01, 1e-9);
    // Catching up on every missed slot would release a burst of frames, so the schedule restarts
    // at 11.0 and the next frame is due at 11.02.
    EXPECT_DOUBLE_EQ(pacer.Wait(11.0, 50), 0.0);  // a long stall
    EXPECT_NEAR(pacer.Wait(11.001, 50), 0.019, 1e-9);
    FramePacer unset;
    unset.Wait(0.0, 0);
    // A rate of zero or below falls back to 60 frames a second.
    EXPECT_NEAR(unset.Wait(0.0, -1), 1.0 / 60.0, 1e-9);
}

// One row of the table below: flipX and flipY go into the quad, blit says whether a plain copy can
// replace its triangles, and flipH and flipV are the mirroring that copy must carry.
struct BlitCase {
    const char* name;
    std::array<glm::vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left
    glm::vec4 uvRect;
    bool flipX, flipY;
    bool blit;
    bool flipH, flipV;
};

TEST(DrawGeometryTest, OnlyAxisAlignedUnturnedQuadsBecomeRectangleCopies) {
    // Window y grows downwards, so the bottom corners have the larger y. The first four shapes
    // fill the same box, x 10..30 and y 20..50, and differ just in which corner sits where.
    const std::array<glm::vec2, 4> upright = {glm::vec2(10, 50), glm::vec2(30, 50), glm::vec2(30, 20),
                                              glm::vec2(10, 20)};
    const std::array<glm::vec2, 4> mirrored = {glm::vec2(30, 50), glm::vec2(10, 50), glm::vec2(10, 20),
                                               glm::vec2(30, 20)};
    const std::array<glm::vec2, 4> upsideDown = {glm::vec2(10, 20), glm::vec2(30, 20), glm::vec2(30, 50),
                                                 glm::vec2(10, 50)};
    // Its edges are parallel to the axes, yet the image's bottom edge runs vertically. A copy can
    // mirror but not turn, so checking the outline alone would wrongly accept it.
    const std::array<glm::vec2, 4> quarterTurn = {glm::vec2(30, 50), glm::vec2(30, 20), glm::vec2(10, 20),
                                                  glm::vec2(10, 50)};
    const std::array<glm::vec2, 4> tilted = {glm::vec2(10, 50), glm::vec2(30, 48), glm::vec2(32, 18),
                                             glm::vec2(12, 20)};
    const std::array<glm::vec2, 4> slice = {glm::vec2(10, 50), glm::vec2(30, 50), glm::vec2(20, 20),
                                            glm::vec2(20, 20)};
    const BlitCase cases[] = {
        {"upright", upright, {0, 0, 1, 1}, false, false, true, false, false},
        {"flipped sprite", upright, {0, 0, 1, 1}, true, false, true, true, false},
        {"negative x scale", mirrored, {0, 0, 1, 1}, false, false, true, true, false},
        {"mirrored twice", mirrored, {0, 0, 1, 1}, true, false, true, false, false},
        {"upside down", upsideDown, {0, 0, 1, 1}, false, false, true, false, true},
        {"flipped in y", upright, {0, 0, 1, 1}, false, true, true, false, true},
        {"quarter turn", quarterTurn, {0, 0, 1, 1}, false, false, false, false, false},
        {"tilted", tilted, {0, 0, 1, 1}, false, false, false, false, false},
        {"fill slice", slice, {0, 0, 1, 1}, false, false, false, false, false},
    };
    for (const BlitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Triangles t;
        AppendQuad(c.corners, c.uvRect, c.flipX, c.flipY, Color(1, 0.5f, 0, 0.25f), t);
        const auto q = AsBlit(t);
        ASSERT_EQ(q.has_value(), c.blit);
        // The assertion above already matched the expectation, so an empty result here is a row
        // that needs triangles and has no copy to inspect.
        if (!q) continue;
        EXPECT_EQ(q->topLeft, glm::vec2(10, 20));
        EXPECT_EQ(q->size, glm::vec2(20, 30));
        // The mirroring is reported in the flags alone; the uv box stays in left, top, right,
        // bottom order even for flipped quads.
        EXPECT_EQ(q->uv, glm::vec4(0, 0, 1, 1));
        EXPECT_EQ(q->flipH, c.flipH);
        EXPECT_EQ(q->flipV, c.flipV);
        EXPECT_EQ(q->color, Color(1, 0.5f, 0, 0.25f));
    }
}

TEST(DrawGeometryTest, ARectangleCopyShowsTheSubRectangleAndNeedsOneColour) {
    const std::array<glm::vec2, 4> box = {glm::vec2(0, 8), glm::vec2(4, 8), glm::vec2(4, 0), glm::vec2(0, 0)};
    Triangles t;
    // The upper right quarter: u from 0.5, rows counted from the top.
    AppendQuad(box, {0.5f, 0.5f, 0.5f, 0.5f}, false, false, Color(1, 1, 1, 1), t);
    const auto q = AsBlit(t);
    ASSERT_TRUE(q);
    EXPECT_EQ(q->uv, glm::vec4(0.5f, 0.0f, 1.0f, 0.5f));

    t.vertices[2].color = Color(0, 0, 0, 1);
    EXPECT_FALSE(AsBlit(t)) << "a colour that runs across the quad needs triangles";
    Triangles two;
    AppendQuad(box, {0, 0, 1, 1}, false, false, Color(1, 1, 1, 1), two);
    AppendQuad(box, {0, 0, 1, 1}, false, false, Color(1, 1, 1, 1), two);
    // Two quads in one list cannot be expressed as a single copy, even when they coincide.
    EXPECT_FALSE(AsBlit(two));
}

}  // namespace
