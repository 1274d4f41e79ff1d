// The window backend drawing every kind of item, on a software renderer in memory.
#include <gtest/gtest.h>

#include <filesystem>

#include <nlohmann/json.hpp>

#include "SoftwareTarget.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SkeletonRenderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/window/TextRenderer.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

// The target, the screen resolution and the frame info all use this size, so one screen pixel is
// one pixel of the image read back.
constexpr int kW = 200, kH = 100;

// Quadrants, rows from the top: red | green over blue | white.
void RegisterQuadrants(const std::string& name) {
    // The pixels per unit equal the width, so the sprite is one world unit square.
    constexpr int n = 8;
    auto s = std::make_shared<Sprite>(name, n, n, static_cast<float>(n));
    std::vector<uint8_t> px;
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // The first row is the top one. White is the bottom-right quadrant because all three
            // channels are on there; the bottom-left gets blue alone.
            const bool right = x >= n / 2, bottom = y >= n / 2;
            const uint8_t r = (!right && !bottom) || (right && bottom) ? 255 : 0;
            const uint8_t g = (right && !bottom) || (right && bottom) ? 255 : 0;
            const uint8_t b = bottom ? 255 : 0;
            px.insert(px.end(), {r, g, b, 255});
        }
    s->SetPixels(std::move(px));
    SpriteLibrary::Register(s);
}

// Left half red, right half blue; ten pixels a world unit.
void RegisterHalves(const std::string& name, int w, int h, glm::vec2 pivot) {
    auto s = std::make_shared<Sprite>(name, w, h, 10.0f, pivot);  // ten pixels a unit
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Rows are identical, so a test can tell left from right, and thus a mirrored image,
            // at any height inside the sprite.
            const bool left = x < w / 2;
            px.insert(px.end(),
                      {static_cast<uint8_t>(left ? 255 : 0), 0, static_cast<uint8_t>(left ? 0 : 255), 255});
        }
    s->SetPixels(std::move(px));
    SpriteLibrary::Register(s);
}

// Builds an overlay item from its lower-left and upper-right corners in screen pixels, y up. The
// corners go bottom-left, bottom-right, top-right, top-left, the order that maps the image
// upright; another order would mirror or turn it.
DrawItem ScreenItem(DrawKind kind, glm::vec2 lo, glm::vec2 hi) {
    DrawItem item;
    item.kind = kind;
    item.view = DrawItem::kOverlay;
    item.screenSpace = true;
    item.quad = {glm::vec3(lo.x, lo.y, 0), glm::vec3(hi.x, lo.y, 0), glm::vec3(hi.x, hi.y, 0),
                 glm::vec3(lo.x, hi.y, 0)};
    return item;
}

// Sets just the screen size and adds no camera, which is enough for overlay items in screen space.
FrameInfo Frame() {
    FrameInfo f;
    f.screenWidth = kW;
    f.screenHeight = kH;
    return f;
}

// Gives two ways to a picture: Draw hands items straight to the backend, and RenderWorld lets the
// render system collect them from game objects. Both read the result back from the same target,
// with row 0 at the top.
class SdlRenderBackendTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(kW, kH);
        // Stops the test here when no software renderer could be made, as every later step would
        // use it.
        ASSERT_TRUE(target.ok()) << SDL_GetError();
        RegisterQuadrants("quadrants");
    }
    void TearDown() override {
        // The backend belongs to this test's target, so the render system lets go of it before the
        // target is destroyed. The library is shared between tests, and some of them register
        // different images under names that others use too.
        RenderSystem::SetBackend(nullptr);
        SpriteLibrary::Clear();
        EngineTest::TearDown();
    }

    // Items are drawn in the order given, later ones on top. Reading comes after EndFrame so that
    // the picture holds the finished frame.
    RgbaImage Draw(const std::vector<DrawItem>& items, const FrameInfo& info = Frame()) {
        target.backend->BeginFrame(info);
        for (const DrawItem& i : items) target.backend->Draw(i);
        target.backend->EndFrame();
        return target.Read();
    }

    // Renders the world through the render system onto the software target.
    RgbaImage RenderWorld() {
        // Connects the backend only now, so that tests which call Draw are not affected by the
        // render system. It may be called again after a change to the world, and each call renders
        // one more frame.
        RenderSystem::SetBackend(target.backend);
        Frames(1);
        return target.Read();
    }

    static Camera* MakeCamera() {
        // Ten world units tall over 100 pixels: ten pixels a unit, the origin at (100, 50).
        auto* go = GameObject::Create("Main Camera");
        // The tag marks this as the main camera of the world.
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<Camera>();
        // The size is half the visible height, so 5 gives the ten units. World (x, y) therefore
        // appears at pixel (100 + 10x, 50 - 10y), the formula behind the sample points in the
        // tests below.
        cam->SetOrthographicSize(5);
        cam->SetBackgroundColor({0, 0, 0, 1});
        return cam;
    }

    // Built with the fixture, before SetUp runs, so its state can be checked there.
    SoftwareTarget target{kW, kH};
};

// Stretches the quadrants over the screen and samples near two opposite corners, which is enough
// to tell the two flips apart. A tint multiplies each channel: red leaves the red corner as it is
// and turns the white one red.
TEST_F(SdlRenderBackendTest, SpritesShowTheirImageFlippedAndTinted) {
    struct Case {
        const char* what;
        bool flipX, flipY;
        Color tint;
        int topLeft[3], bottomRight[3];
    } cases[] = {
        {"plain", false, false, Color::white(), {255, 0, 0}, {255, 255, 255}},
        {"flipped in x", true, false, Color::white(), {0, 255, 0}, {0, 0, 255}},
        {"flipped in y", false, true, Color::white(), {0, 0, 255}, {0, 255, 0}},
        {"tinted red", false, false, Color::red(), {255, 0, 0}, {255, 0, 0}},
    };
    for (const Case& c : cases) {
        DrawItem item = ScreenItem(DrawKind::Sprite, {0, 0}, {kW, kH});
        item.sprite = "quadrants";
        item.flipX = c.flipX;
        item.flipY = c.flipY;
        item.color = c.tint;
        const RgbaImage img = Draw({item});
        EXPECT_TRUE(Near(img.At(10, 8), c.topLeft[0], c.topLeft[1], c.topLeft[2])) << c.what;
        EXPECT_TRUE(Near(img.At(kW - 10, kH - 8), c.bottomRight[0], c.bottomRight[1], c.bottomRight[2]))
            << c.what;
    }
}

TEST_F(SdlRenderBackendTest, AMirroredSpriteShowsItsUprightPartTheRightWayRound) {
    RegisterHalves("label", 40, 10, {0.5f, 0.5f});
    // Works on a copy and registers it under the same name, so the item below finds the version
    // with the upright part.
    auto upright = std::make_shared<Sprite>(*SpriteLibrary::Find("label"));
    // The upright part is the middle half of the width, which is columns 50..150 once the label is
    // stretched over 200 pixels.
    upright->SetUprightRect({0.25f, 0.0f, 0.5f, 1.0f});
    SpriteLibrary::Register(upright);
    struct Case {
        const char* what;
        bool flipX;
        int blueAt[2];  // pixel columns, out of 200, expected blue; the others red
        int redAt[2];
    } cases[] = {
        {"as painted", false, {120, 180}, {20, 80}},
        // The edges mirror; the middle part keeps its red left and blue right.
        {"mirrored", true, {20, 120}, {80, 180}},
    };
    for (const Case& c : cases) {
        DrawItem item = ScreenItem(DrawKind::Sprite, {0, 0}, {kW, kH});
        item.sprite = "label";
        item.flipX = c.flipX;
        const RgbaImage img = Draw({item});
        for (int x : c.blueAt) EXPECT_TRUE(Near(img.At(x, kH / 2), 0, 0, 255)) << c.what << " at " << x;
        for (int x : c.redAt) EXPECT_TRUE(Near(img.At(x, kH / 2), 255, 0, 0)) << c.what << " at " << x;
    }
}

// The item covers y 0..10 from the bottom, which is rows 90..99 of the image, so a missing flip
// would paint the top corner instead.
TEST_F(SdlRenderBackendTest, ScreenItemsCountPixelsFromTheBottomLeft) {
    DrawItem item = ScreenItem(DrawKind::Quad, {0, 0}, {20, 10});
    item.color = Color::green();
    const RgbaImage img = Draw({item});
    EXPECT_TRUE(Near(img.At(5, kH - 5), 0, 255, 0));  // bottom rows of the image
    EXPECT_TRUE(Near(img.At(5, 5), 13, 15, 23));      // the top stays the empty frame's colour
}

TEST_F(SdlRenderBackendTest, QuadsBlendByAlphaAndSpritesWithoutPixelsAreFlat) {
    // White goes first because the half-transparent black needs something to blend with: 255 * 0.5
    // is about 128.
    DrawItem white = ScreenItem(DrawKind::Quad, {0, 0}, {kW, kH});
    white.color = Color::white();
    DrawItem half = ScreenItem(DrawKind::Quad, {0, 0}, {kW / 2, kH});
    half.color = Color(0, 0, 0, 0.5f);
    // Registers a name and a size but no pixels. Such a sprite is filled with the item's colour,
    // so it still shows up in the frame.
    SpriteLibrary::Register("no pixels", 4, 4);
    DrawItem flat = ScreenItem(DrawKind::Sprite, {kW / 2, 0}, {kW, kH});
    flat.sprite = "no pixels";
    flat.color = Color::blue();
    const RgbaImage img = Draw({white, half, flat});
    EXPECT_TRUE(Near(img.At(20, 50), 128, 128, 128));
    EXPECT_TRUE(Near(img.At(180, 50), 0, 0, 255));
}

TEST_F(SdlRenderBackendTest, LinesHaveTheirWidthAndRunFromStartToEndColour) {
    DrawItem line;
    line.kind = DrawKind::Line;
    line.view = DrawItem::kOverlay;
    line.screenSpace = true;
    line.points = {{10, 50, 0}, {190, 50, 0}};
    // Ten pixels around y 50 reach from 45 to 55, so row 46 is inside and row 40 outside.
    line.startWidth = line.endWidth = 10;
    line.color = Color::red();
    line.endColor = Color::blue();
    const RgbaImage img = Draw({line});
    // Samples a little in from each end, since the colour changes along the whole length and the
    // very edge may be softened. Pixel 14 is 4 of 180 pixels along, so it is still almost pure
    // red.
    EXPECT_TRUE(Near(img.At(14, 50), 245, 0, 10, 20));
    EXPECT_TRUE(Near(img.At(186, 50), 10, 0, 245, 20));
    // Halfway along, red has dropped to about 128, so the limit of 80 leaves room for that and for
    // a soft edge.
    EXPECT_GT(img.At(100, 46)[0], 80);               // inside the width
    EXPECT_TRUE(Near(img.At(100, 40), 13, 15, 23));  // outside it
}

TEST_F(SdlRenderBackendTest, WorldItemsGoThroughTheirCamera) {
    MakeCamera();
    RegisterHalves("halves", 10, 10, {0.5f, 0.5f});
    auto* go = GameObject::Create("Hero");
    go->transform()->SetPosition({2, 3, 0});
    // The sprite has ten pixels a unit, the same as the camera, so it is drawn at its own size.
    go->AddComponent<SpriteRenderer>()->SetSprite("halves");
    const RgbaImage img = RenderWorld();
    // The unit square around (2, 3): pixels 115..125 across, 15..25 down.
    EXPECT_TRUE(Near(img.At(117, 20), 255, 0, 0));
    EXPECT_TRUE(Near(img.At(123, 20), 0, 0, 255));
    // The camera clears to black, which differs from the backend's empty-frame colour (13, 15,
    // 23); black here shows that the camera's background was used.
    EXPECT_TRUE(Near(img.At(100, 50), 0, 0, 0));  // the camera's background
}

TEST_F(SdlRenderBackendTest, MeshesShowTheirMaterialElseTheirColour) {
    MakeCamera();
    RegisterHalves("cell", 10, 10, {0.5f, 0.5f});
    auto* textured = GameObject::Create("Cell")->AddComponent<MeshRenderer>();
    // The material is looked up by name among the registered sprites, which is why it matches the
    // one above.
    textured->SetMaterial("cell");
    textured->SetLocalBounds(Bounds(glm::vec3(0), glm::vec3(2, 2, 0)));
    auto* flat = GameObject::Create("Flat")->AddComponent<MeshRenderer>();
    flat->transform()->SetPosition({5, 0, 0});
    // This mesh has no material, so its own colour fills the bounds. At x 5 its centre is pixel
    // 100 + 50 = 150.
    flat->SetColor(Color::green());
    flat->SetLocalBounds(Bounds(glm::vec3(0), glm::vec3(2, 2, 0)));
    const RgbaImage img = RenderWorld();
    // The two samples lie seven pixels either side of the mesh's centre at pixel 100, in the red
    // and the blue half of the image.
    EXPECT_TRUE(Near(img.At(93, 50), 255, 0, 0));
    EXPECT_TRUE(Near(img.At(107, 50), 0, 0, 255));
    EXPECT_TRUE(Near(img.At(150, 50), 0, 255, 0));
}

TEST_F(SdlRenderBackendTest, SkeletonsDrawTheirUnitImageOnceFlippedAtTheRoot) {
    MakeCamera();
    // Bottom-centre pivot: the feet stand on the root bone.
    RegisterHalves("unit/material", 10, 20, {0.5f, 0.0f});
    // Both slots hang on a body bone one unit above the root. The image has to be placed by the
    // root and not by the slots' bone, so the two positions must differ for the test to notice.
    const auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "unit",
      "bones": [{"name": "root", "x": 1}, {"name": "body", "parent": "root", "y": 1}],
      "slots": [{"name": "a", "bone": "body", "attachment": "a"}, {"name": "b", "bone": "body", "attachment": "b"}],
      "animations": [{"name": "idle", "duration": 1}]
    })"));
    auto* go = GameObject::Create("Unit");
    auto* skeleton = go->AddComponent<SkeletonAnimation>();
    skeleton->Initialize(data);
    // The renderer comes with the animation component and is fetched, not added. Its material
    // names the sprite registered above, which stands for the whole unit.
    skeleton->GetComponent<SkeletonRenderer>()->SetMaterial("unit/material");

    RgbaImage img = RenderWorld();
    EXPECT_EQ(target.backend->itemsDrawn(), 1);  // two slots, one unit image
    // Root at (1, 0): the image spans x 0.5..1.5 and y 0..2, so pixels 105..115 and rows 30..50.
    EXPECT_TRUE(Near(img.At(107, 40), 255, 0, 0, 40));
    EXPECT_TRUE(Near(img.At(113, 40), 0, 0, 255, 40));
    // Row 25 is above the image when it stands on the root. Placed on the body bone it would reach
    // up to row 20 and cover this pixel.
    EXPECT_TRUE(Near(img.At(110, 25), 0, 0, 0));

    // The flip acts on the skeleton's own space, so the root's offset of 1 changes sign as well as
    // the picture.
    skeleton->SetFlipX(true);
    img = RenderWorld();
    // The root mirrors to x -1 and the image faces the other way.
    EXPECT_TRUE(Near(img.At(87, 40), 0, 0, 255, 40));
    EXPECT_TRUE(Near(img.At(93, 40), 255, 0, 0, 40));
}

// Units that nearly coincide would hide each other, so the backend spreads them sideways.
// Unspread, the first two would cover columns 95..106 and leave both sample points at 93 and 106
// black.
TEST_F(SdlRenderBackendTest, UnitsOnOneSpotAreDrawnSideBySide) {
    MakeCamera();
    RegisterHalves("unit/material", 10, 20, {0.5f, 0.0f});
    const auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "unit", "bones": [{"name": "root"}], "slots": [{"name": "a", "bone": "root", "attachment": "a"}],
      "animations": [{"name": "idle", "duration": 1}]
    })"));
    // All three units share the skeleton data and the material, so position is the one thing that
    // sets them apart.
    auto unit = [&](const char* name, glm::vec3 at) {
        auto* go = GameObject::Create(name);
        go->transform()->SetPosition(at);
        auto* skeleton = go->AddComponent<SkeletonAnimation>();
        skeleton->Initialize(data);
        skeleton->GetComponent<SkeletonRenderer>()->SetMaterial("unit/material");
    };
    unit("first", {0, 0, 0});
    unit("second", {0.1f, 0, 0});
    // Far from the others, this one checks that a unit without a neighbour is not shifted.
    unit("alone", {-6, 0, 0});
    const RgbaImage img = RenderWorld();
    // Each image is one unit (10 pixels) wide; fanned out half a width either side of the spot.
    // The first shows its red half left of the spot, the second its blue half right of it.
    EXPECT_TRUE(Near(img.At(93, 40), 255, 0, 0, 40)) << "the first unit moved left";
    EXPECT_TRUE(Near(img.At(106, 40), 0, 0, 255, 40)) << "the second unit moved right";
    // The one standing alone stays where it is: x -6 is pixel 40.
    EXPECT_TRUE(Near(img.At(37, 40), 255, 0, 0, 40));
    EXPECT_TRUE(Near(img.At(43, 40), 0, 0, 255, 40));
}

TEST_F(SdlRenderBackendTest, InterfaceImagesLandInScreenPixelsWithTheirFill) {
    MakeCamera();
    auto* canvas = GameObject::Create<RectTransform>("Canvas")->AddComponent<Canvas>();
    auto image = [&](const char* name, glm::vec2 pos) {
        auto* rt =
            RectTransform::Of(GameObject::Create<RectTransform>(name, canvas->transform())->transform());
        // Positions count from the middle of the screen at (100, 50). Flat is centred on (20, 10)
        // and fills x 0..40 and y 0..20; Bar is centred on (160, 80) and fills x 140..180, which
        // is rows 10..30 of the image.
        rt->SetSizeDelta({40, 20});
        rt->SetAnchoredPosition(pos);  // from the middle of the screen
        return rt->gameObject()->AddComponent<Image>();
    };
    image("Flat", {-80, -40})->SetColor(Color(1, 0, 1, 1));
    Image* bar = image("Bar", {60, 30});
    bar->SetSprite("quadrants");
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    // Half of 40 pixels leaves columns 140..160. They show the left half of the picture, not the
    // whole picture squeezed, so both red and blue appear there and green does not.
    bar->SetFillAmount(0.5f);
    const RgbaImage img = RenderWorld();
    EXPECT_TRUE(Near(img.At(5, 95), 255, 0, 255));  // the bottom-left corner of the screen
    EXPECT_TRUE(Near(img.At(45, 95), 0, 0, 0));     // beyond its 40 pixels
    EXPECT_TRUE(Near(img.At(145, 12), 255, 0, 0));  // the kept left half of the bar, upper part red
    EXPECT_TRUE(Near(img.At(145, 28), 0, 0, 255));  // lower part blue
    EXPECT_TRUE(Near(img.At(175, 20), 0, 0, 0));    // the emptied right half
}

TEST_F(SdlRenderBackendTest, TextIsAlignedSizedAndColoured) {
    // The result depends on a font installed on the machine, so the test is skipped where there is
    // none.
    if (!std::filesystem::exists(FontFileFor("Default", TextRenderer::kFontFolder)))
        GTEST_SKIP() << "fonts-dejavu-core is not installed";
    // Finds the box around the red pixels as left, top, right, bottom. The bounds start inverted,
    // so the first hit sets all four, and a picture without red keeps -1 on the right and bottom.
    auto inkBox = [](const RgbaImage& img) {
        int x0 = img.width, x1 = -1, y0 = img.height, y1 = -1;
        for (int y = 0; y < img.height; ++y)
            for (int x = 0; x < img.width; ++x)
                if (img.At(x, y)[0] > 150 && img.At(x, y)[1] < 80) {
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
                }
        return std::array<int, 4>{x0, y0, x1, y1};
    };
    // The alignment number is row * 3 + column: 1 is the top row's centre, and 3, 4 and 5 are the
    // middle row from left to right.
    auto text = [](int alignment, float size) {
        DrawItem item = ScreenItem(DrawKind::Text, {0, 0}, {kW, kH});
        item.color = Color::red();
        item.text = TextRun{"Hi", "Default", size, alignment, false};
        return item;
    };
    const auto left = inkBox(Draw({text(3, 20)}));   // middle-left
    const auto right = inkBox(Draw({text(5, 20)}));  // middle-right
    const auto top = inkBox(Draw({text(1, 20)}));    // upper-centre
    const auto big = inkBox(Draw({text(4, 40)}));    // middle-centre, twice the size
    // Without ink the inverted box would make the comparisons below meaningless, so this is
    // checked first.
    ASSERT_GE(left[2], 0) << "no red text drawn";
    EXPECT_LT(left[0], 10);
    EXPECT_GT(right[2], kW - 10);
    EXPECT_LT(top[1], 15);
    EXPECT_NEAR((left[1] + left[3]) / 2.0, kH / 2.0, 6);
    // Twice the font size should give about twice the ink height; asking for more than one and a
    // half times leaves room for rounding to whole pixels.
    EXPECT_GT(big[3] - big[1], (left[3] - left[1]) * 3 / 2);
}

TEST_F(SdlRenderBackendTest, AScreenshotHoldsTheFrame) {
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall_shot_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    DrawItem item = ScreenItem(DrawKind::Sprite, {0, 0}, {kW, kH});
    item.sprite = "quadrants";
    for (const char* name : {"frame.png", "frame.bmp"}) {
        // The request goes in before the frame and is met while that frame is drawn, so nothing is
        // pending afterwards and the file can be loaded at once.
        target.backend->RequestScreenshot(dir / name);
        const RgbaImage drawn = Draw({item});
        EXPECT_FALSE(target.backend->screenshotPending());
        auto saved = LoadImage(dir / name);
        ASSERT_TRUE(saved) << name;
        // The size is asserted before any pixel is read, because the sample points lie inside the
        // picture only at the full size.
        ASSERT_EQ(saved->width, kW);
        ASSERT_EQ(saved->height, kH);
        EXPECT_TRUE(Near(saved->At(10, 8), 255, 0, 0, 2)) << name;
        EXPECT_TRUE(
            Near(saved->At(150, 80), drawn.At(150, 80)[0], drawn.At(150, 80)[1], drawn.At(150, 80)[2], 2));
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
