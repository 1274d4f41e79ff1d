// Generated art in memory: each description paints a distinct image that shows what it says.
#include <gtest/gtest.h>

#include <set>

#include "engine/render/SpriteLibrary.h"
#include "engine/window/ArtGenerator.h"
#include "engine/window/PixelCanvas.h"

using namespace engine;

namespace {

// Sets just what the tests vary; width, height, pivot and the rest keep the defaults of
// ArtDescription. The name comes from the label alone, so badges that differ in colour or stars
// share a name.
ArtDescription Badge(Color base, const std::string& label, int stars = 1) {
    ArtDescription s;
    s.name = "badge " + label;
    s.kind = ArtKind::Badge;
    s.base = base;
    s.label = label;
    s.stars = stars;
    return s;
}

TEST(PixelCanvasTest, ShapesHaveSoftEdgesAndBlendOver) {
    PixelCanvas c(20, 20);
    c.Fill([](glm::vec2 p) { return sdf::Circle(p, {10, 10}, 5.5f); }, Color::red());
    EXPECT_EQ(c.At(10, 10), Color::red());
    EXPECT_EQ(c.At(0, 0).a, 0.0f);
    const Color edge = c.At(15, 10);  // the rim runs through this pixel's centre
    EXPECT_GT(edge.a, 0.2f);
    EXPECT_LT(edge.a, 0.8f);
    // The box covers the whole canvas. Half-transparent blue over opaque red leaves 0.5 of each
    // colour, and the alpha stays 0.5 + 1 * 0.5 = 1.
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

TEST(ArtGeneratorTest, EachDescriptionPaintsADistinctImage) {
    std::vector<ArtDescription> descriptions = {Badge(Color::red(), "A"), Badge(Color::red(), "B"),
                                                Badge(Color::blue(), "A"), Badge(Color::red(), "A", 2)};
    // Copies the first badge and changes one flag, so the hat alone has to make the image
    // different.
    ArtDescription hat = descriptions[0];
    hat.hat = true;
    descriptions.push_back(hat);
    for (ArtKind kind :
         {ArtKind::Figure, ArtKind::Boss, ArtKind::Tile, ArtKind::Highlight, ArtKind::Burst,
          ArtKind::Projectile, ArtKind::Coin, ArtKind::Icon, ArtKind::Button, ArtKind::Panel}) {
        ArtDescription s = Badge(Color::green(), "X");
        s.kind = kind;
        descriptions.push_back(s);
    }
    // A set of whole pixel buffers drops duplicates, so its size equals the number of descriptions
    // only when no two images match byte for byte.
    std::set<std::vector<uint8_t>> images;
    for (const ArtDescription& s : descriptions) {
        const std::vector<uint8_t> px = ArtGenerator::Paint(s);
        ASSERT_EQ(px.size(), static_cast<size_t>(s.width * s.height * 4));
        size_t opaque = 0;
        // Starts at byte 3 and steps by 4 to read just the alpha of each RGBA pixel; more than a
        // twentieth of the pixels must be nearly opaque.
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
        EXPECT_GT(opaque, px.size() / 4 / 20) << s.name << " is nearly empty";
        images.insert(px);
    }
    EXPECT_EQ(images.size(), descriptions.size()) << "two descriptions painted the same image";
}

TEST(ArtGeneratorTest, ABadgeShowsItsColourAndItsLabelInTheMiddle) {
    const ArtDescription s = Badge(Color(0.9f, 0.1f, 0.1f), "I");
    const auto px = ArtGenerator::Paint(s);
    // Turns a pixel position into a pointer to its four bytes, assuming the default badge is 128
    // pixels wide; a different default width would make it read the wrong pixels. The pointers
    // refer into px.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4]; };
    const uint8_t* side = at(20, 64);
    EXPECT_GT(side[0], side[1] + 60);  // red tile
    const uint8_t* stem = at(64, 68);  // the upright of the I is white
    // The base colour has green and blue near 25, so high values in both can come only from the
    // white label.
    EXPECT_GT(stem[1], 200);
    EXPECT_GT(stem[2], 200);
}

TEST(ArtGeneratorTest, RegisteredArtKeepsSizePivotAndPixels) {
    ArtDescription s = Badge(Color::red(), "A");
    s.name = "test_unit";
    s.kind = ArtKind::Figure;
    s.width = 64;
    s.height = 80;
    s.pixelsPerUnit = 64;
    s.pivot = {0.5f, 0.1f};
    ASSERT_EQ(ArtGenerator::RegisterAll({s}), 1);
    const SpritePtr sprite = SpriteLibrary::Find("test_unit");
    ASSERT_TRUE(sprite);
    // Size is in world units: 64 / 64 = 1 across and 80 / 64 = 1.25 up.
    EXPECT_EQ(sprite->size(), glm::vec2(1.0f, 1.25f));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.1f));
    EXPECT_EQ(sprite->pixels(), ArtGenerator::Paint(s)) << "painting is repeatable";
    // The library is shared by the whole process and a plain TEST has no teardown, so the test
    // removes its own entry.
    SpriteLibrary::Remove("test_unit");
}

}  // namespace
