// Generated art in memory: each description paints a distinct image that shows what it says.
#include <gtest/gtest.h>

#include <set>

#include "art/ArtGenerator.h"
#include "art/SymbolPainter.h"
#include "engine/paint/PixelCanvas.h"
#include "engine/render/SpriteLibrary.h"

using namespace engine;
using namespace art;

namespace {

// Gives the tests a complete description to vary, so two pictures differ only in what a test
// changes afterwards. The size is left at the struct's defaults; a test that depends on the size
// of a figure or a boss sets it.
ArtDescription Badge(Color base, const std::string& label, int stars = 1) {
    ArtDescription s;
    s.name = "badge " + label;
    s.kind = ArtKind::Badge;
    s.base = base;
    s.label = label;
    s.stars = stars;
    return s;
}

TEST(ArtGeneratorTest, EachDescriptionPaintsADistinctImage) {
    std::vector<ArtDescription> descriptions = {Badge(Color::red(), "A"), Badge(Color::red(), "B"),
                                                Badge(Color::blue(), "A"), Badge(Color::red(), "A", 2)};
    // A copy that differs from the first badge in the hat alone, so a painter that ignored the
    // flag would yield a repeated image.
    ArtDescription hat = descriptions[0];
    hat.hat = true;
    descriptions.push_back(hat);
    // Twelve kinds with the same colour and label join the four badges and the hat, which makes 17
    // descriptions and so 17 images expected below.
    for (ArtKind kind : {ArtKind::Figure, ArtKind::Boss, ArtKind::Tile, ArtKind::Highlight, ArtKind::Burst,
                         ArtKind::Projectile, ArtKind::Coin, ArtKind::Icon, ArtKind::Button, ArtKind::Panel,
                         ArtKind::Ring, ArtKind::Symbol}) {
        ArtDescription s = Badge(Color::green(), "X");
        s.kind = kind;
        if (kind == ArtKind::Symbol) s.symbol = "hand";
        descriptions.push_back(s);
    }
    std::set<std::vector<uint8_t>> images;
    for (const ArtDescription& s : descriptions) {
        const std::vector<uint8_t> px = ArtGenerator::Paint(s);
        // Four bytes per pixel, rows packed without padding. The other tests index pixels by this
        // layout.
        ASSERT_EQ(px.size(), static_cast<size_t>(s.width * s.height * 4));
        size_t opaque = 0;
        // Every fourth byte, starting at index 3, is a pixel's alpha; above 200 counts as opaque.
        for (size_t i = 3; i < px.size(); i += 4) opaque += px[i] > 200;
        // Size / 4 is the pixel count and / 20 takes five percent of it: an image of 128 by 128
        // has 16384 pixels and needs more than 819 opaque ones.
        EXPECT_GT(opaque, px.size() / 4 / 20) << s.name << " is nearly empty";
        images.insert(px);
    }
    // The set keeps one copy of equal images, so the sizes agree only when no two are the same.
    EXPECT_EQ(images.size(), descriptions.size()) << "two descriptions painted the same image";
}

TEST(ArtGeneratorTest, ABadgeShowsItsColourAndItsLabelInTheMiddle) {
    const ArtDescription s = Badge(Color(0.9f, 0.1f, 0.1f), "I");
    const auto px = ArtGenerator::Paint(s);
    // The 128 is the row width and has to match the default width of a description. The pixel (20,
    // 64) starts at byte (64 * 128 + 20) * 4 = 32848.
    auto at = [&](int x, int y) { return &px[(static_cast<size_t>(y) * 128 + static_cast<size_t>(x)) * 4]; };
    const uint8_t* side = at(20, 64);
    EXPECT_GT(side[0], side[1] + 60);  // red tile
    const uint8_t* stem = at(64, 68);  // the upright of the I is white
    // The base colour has only 0.1 of green and blue, about 26 of 255, so values above 200 here
    // come from the label and not from the tile.
    EXPECT_GT(stem[1], 200);
    EXPECT_GT(stem[2], 200);
}

// A unit facing left is drawn mirrored with its label part drawn again unmirrored: that is only
// right when the label sits inside its part and the body under the part mirrors onto itself.
TEST(ArtGeneratorTest, FiguresMarkTheirLabelUprightOverASymmetricBody) {
    struct Case {
        const char* what;
        ArtKind kind;
        int variant, width, height;
    } cases[] = {{"melee", ArtKind::Figure, 0, 128, 160},
                 {"ranged", ArtKind::Figure, 1, 128, 160},
                 {"boss", ArtKind::Boss, 0, 192, 192}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ArtDescription s = Badge(Color(0.2f, 0.5f, 0.9f), "AB", 2);
        s.kind = c.kind;
        s.variant = c.variant;
        s.width = c.width;
        s.height = c.height;
        const auto sprite = ArtGenerator::Make(s);
        // An assertion, because the next line dereferences the optional.
        ASSERT_TRUE(sprite->uprightRect().has_value());
        const glm::vec4 r = *sprite->uprightRect();
        const int x0 = static_cast<int>(r.x * c.width), x1 = static_cast<int>((r.x + r.z) * c.width);
        // The rectangle is in fractions of the image with y counted from the bottom, while pixel
        // rows count from the top, hence the flip. With height 160, r.y 0.5 and r.w 0.25, the rows
        // run from 40 up to but not including 80.
        const int y0 = static_cast<int>((1 - r.y - r.w) * c.height),
                  y1 = static_cast<int>((1 - r.y) * c.height);
        ArtDescription bare = s;
        bare.label.clear();
        const std::vector<uint8_t> with = ArtGenerator::Paint(s), without = ArtGenerator::Paint(bare);
        auto at = [&](const std::vector<uint8_t>& px, int x, int y, int ch) {
            return static_cast<int>(
                px[(static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)) * 4 +
                   static_cast<size_t>(ch)]);
        };
        int asymmetric = 0, outside = 0;
        for (int y = 0; y < c.height; ++y)
            for (int x = 0; x < c.width; ++x)
                for (int ch = 0; ch < 4; ++ch) {
                    // The right and bottom bounds are exclusive, like the ranges computed above.
                    const bool inside = x >= x0 && x < x1 && y >= y0 && y < y1;
                    // Symmetry is judged on the picture without a label, since letters need not be
                    // symmetric. Column x is paired with width - 1 - x, so at width 128 column 0
                    // meets column 127; a channel may differ by up to 8. Outside the part no
                    // difference at all is allowed.
                    if (inside)
                        asymmetric +=
                            std::abs(at(without, x, y, ch) - at(without, c.width - 1 - x, y, ch)) > 8;
                    else
                        outside += at(with, x, y, ch) != at(without, x, y, ch);
                }
        EXPECT_EQ(outside, 0) << "the label reaches out of its part";
        EXPECT_EQ(asymmetric, 0) << "the body under the label does not mirror onto itself";
    }
}

// Same colour and label, another place in the merge order: the equipment alone must tell them
// apart, and each boss has a head of its own.
TEST(ArtGeneratorTest, RankChangesEquipmentAndBossesDifferInShape) {
    // Colour, label and stars stay fixed, so a difference between two results comes from the kind,
    // variant or rank passed in.
    auto paint = [](ArtKind kind, int variant, int rank) {
        ArtDescription s = Badge(Color(0.5f, 0.5f, 0.5f), "A");
        s.kind = kind;
        s.variant = variant;
        s.rank = rank;
        s.width = kind == ArtKind::Boss ? 192 : 128;
        s.height = kind == ArtKind::Boss ? 192 : 160;
        return ArtGenerator::Paint(s);
    };
    // Counts differing pixels, not bytes. With shapeOnly a pixel counts only if its alpha lies
    // above 128 in one image and not in the other, so a mere change of colour adds nothing. Both
    // images must have the same size, as the length of the first one bounds the reads from both.
    auto differing = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, bool shapeOnly) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4) {
            if (shapeOnly)
                n += (a[i + 3] > 128) != (b[i + 3] > 128);
            else
                n += a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3];
        }
        return n;
    };
    // Ranks 0 to 11 give 11 neighbouring pairs for each variant. Ranks further apart are not
    // compared with each other.
    for (int variant : {0, 1})
        for (int rank = 0; rank + 1 < 12; ++rank)
            EXPECT_GT(differing(paint(ArtKind::Figure, variant, rank),
                                paint(ArtKind::Figure, variant, rank + 1), false),
                      300)
                << "family " << variant << ", ranks " << rank << " and " << rank + 1;
    // Compares the pairs 0-1, 0-2 and 1-2 by outline alone. For a boss the rank selects the shape,
    // so two bosses that differed just in colour would fail.
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b)
            EXPECT_GT(differing(paint(ArtKind::Boss, 0, a), paint(ArtKind::Boss, 0, b), true), 500)
                << "bosses " << a << " and " << b;
}

// Every icon picture paints something of its own inside the icon.
TEST(ArtGeneratorTest, SymbolsArePicturesOfTheirOwn) {
    // Each symbol is compared with the same icon without a symbol, which shows that it draws
    // something, and then with the other symbols through the set.
    std::set<std::vector<uint8_t>> images;
    for (const std::string& name : SymbolNames()) {
        // The empty label keeps letters out of the picture, leaving the symbol as the only
        // difference between the two paintings.
        ArtDescription s = Badge(Color(0.3f, 0.5f, 0.9f), "");
        s.kind = ArtKind::Icon;
        s.symbol = name;
        ArtDescription plain = s;
        plain.symbol.clear();
        const auto with = ArtGenerator::Paint(s), without = ArtGenerator::Paint(plain);
        int inked = 0;
        // Looks at the red channel only; a pixel that changed just in green, blue or alpha is not
        // counted.
        for (size_t i = 0; i + 3 < with.size(); i += 4) inked += with[i] != without[i];
        EXPECT_GT(inked, 300) << name << " draws (almost) nothing";
        images.insert(with);
    }
    EXPECT_EQ(images.size(), SymbolNames().size()) << "two symbols look the same";
    // With an empty list of names the loop would check nothing and 0 would equal 0 above, so a
    // minimum is required.
    EXPECT_GE(SymbolNames().size(), 10u);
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
    // Size in units is pixels divided by pixelsPerUnit: 64 / 64 = 1 and 80 / 64 = 1.25.
    EXPECT_EQ(sprite->size(), glm::vec2(1.0f, 1.25f));
    EXPECT_EQ(sprite->pivot(), glm::vec2(0.5f, 0.1f));
    EXPECT_EQ(sprite->pixels(), ArtGenerator::Paint(s)) << "painting is repeatable";
    // The library is shared by the whole process, so the entry is taken out again before other
    // tests look there.
    SpriteLibrary::Remove("test_unit");
}

}  // namespace
