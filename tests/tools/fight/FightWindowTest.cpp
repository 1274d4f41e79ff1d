// The fight viewer's picture under a private Xvfb: the seeded fight is drawn by the window build
// for a few frames and saved as a screenshot, and the null backend receives the same frames. The
// heroes must show their own colours where the draw list puts them, and the empty cells their
// board looks. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <set>

#include "art/GameArt.h"
#include "engine/core/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlRenderBackend.h"
#include "engine/window/SdlWindow.h"
#include "framework/ILiveContent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/window/XvfbWindowFixture.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"
#include "units/MainCharacter.h"
#include "units/overlays/CharacterHpBar.h"
#include "units/overlays/CharacterHpBarItem.h"
#include "units/overlays/CharacterSideMark.h"

using namespace engine;

namespace {

// Draws seeded fights in a real window and compares screenshot pixels with what the art and the
// camera say should be there. The fixture opens the window and registers the art; a test then
// builds and dresses a scene and points RenderSystem at the window's backend. A screenshot is
// requested before the frame it captures is run, then loaded from a temporary file. Locate turns a
// world point into an image pixel, PixelOf gives the colour the sprite has at a point, and
// Distance measures how far two colours are apart.
constexpr int kWidth = 270, kHeight = 585;  // half a phone
constexpr int kFrames = 8;                  // battle frames before the picture

using Rgb = glm::ivec3;

// Both backends get every frame, so the list and the picture are of one frame.
class TeeBackend final : public IRenderBackend {
public:
    // Keeps references only, so both backends must outlive this object.
    TeeBackend(IRenderBackend& a, IRenderBackend& b) : a_(a), b_(b) {}
    void BeginFrame(const FrameInfo& f) override {
        a_.BeginFrame(f);
        b_.BeginFrame(f);
    }
    void Draw(const DrawItem& item) override {
        a_.Draw(item);
        b_.Draw(item);
    }
    void EndFrame() override {
        a_.EndFrame();
        b_.EndFrame();
    }

private:
    IRenderBackend& a_;
    IRenderBackend& b_;
};

// The largest difference in a single channel, not a sum: (10, 20, 30) against (12, 15, 30) gives
// 5. A tolerance therefore applies to red, green and blue separately.
int Distance(Rgb a, Rgb b) {
    const Rgb d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

// RGB of the image at uv (from the bottom-left); its alpha in w.
glm::ivec4 PixelOf(const Sprite& s, glm::vec2 uv) {
    // The clamp keeps u = 1 inside the image: at a width of 64 it would give column 64, and
    // becomes 63.
    const int x =
        std::clamp(static_cast<int>(uv.x * static_cast<float>(s.pixelWidth())), 0, s.pixelWidth() - 1);
    // Rows are stored from the top while v runs upwards, hence 1 - v: v = 1 reads row 0, and v = 0
    // is clamped to the last row.
    const int y = std::clamp(static_cast<int>((1.0f - uv.y) * static_cast<float>(s.pixelHeight())), 0,
                             s.pixelHeight() - 1);
    // Four bytes per pixel, row after row: at a width of 64, pixel (2, 1) starts at byte (64 + 2)
    // * 4 = 264.
    const size_t i =
        (static_cast<size_t>(y) * static_cast<size_t>(s.pixelWidth()) + static_cast<size_t>(x)) * 4;
    return {s.pixels()[i], s.pixels()[i + 1], s.pixels()[i + 2], s.pixels()[i + 3]};
}

Rgb At(const RgbaImage& image, glm::ivec2 p) {
    const auto px = image.At(p.x, p.y);
    return {px[0], px[1], px[2]};
}

// A screen rectangle in image pixels (from the top-left).
struct Box {
    // Starts inside out, so the first Add sets both corners and a box without points contains
    // nothing.
    glm::ivec2 lo{std::numeric_limits<int>::max()}, hi{std::numeric_limits<int>::min()};
    void Add(glm::ivec2 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Both edges are inclusive, since lo and hi are themselves pixels that were added.
    bool Contains(glm::ivec2 p) const { return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y; }
};

class FightWindowTest : public XvfbWindowFixture {
protected:
    // Goes through EngineTest::SetUp and then opens the window itself, at the size Locate relies
    // on.
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        // A skip or fatal failure inside OpenWindow ends only that call, so it has to be checked
        // here before going on.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(art::RegisterGameArt(), 0);
    }

    // Screen y runs up from the bottom and image y down from the top, so y is flipped against the
    // last row, 584: the screen point (10.7, 100.2) becomes pixel (10, 484). Nothing is clamped,
    // so a point off the screen gives a pixel outside the image.
    glm::ivec2 Locate(const CameraParams& view, const glm::vec3& world) const {
        const glm::vec3 s = camera::WorldToScreenPoint(view, world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
};

TEST_F(FightWindowTest, TheWindowShowsTheFightWhereTheDrawListPutsIt) {
    FightScene scene(FightSetup::LineUp(5, 8, 2));
    scene.Build();
    FightStage::Dress(scene);
    auto null = std::make_shared<NullRenderBackend>();
    // The null backend keeps the draw list for the checks below while the window draws the same
    // items.
    RenderSystem::SetBackend(std::make_shared<TeeBackend>(*null, window_->backend()));

    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("rowfall_fight_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(scene.Step());  // the units' first frame
    scene.Begin();
    for (int i = 0; i < kFrames; ++i) {
        ASSERT_TRUE(window_->PumpEvents());
        // Requested ahead of the eighth and last step, so the picture and the null backend's last
        // frame show the same moment. Another step after this loop would break that match.
        if (i == kFrames - 1) window_->Screenshot(shot.string());
        ASSERT_TRUE(scene.Step()) << "the fight is still on";
    }
    auto image = LoadImage(shot);
    // Removed before the assertions, so a failing one does not leave the file behind.
    std::filesystem::remove(shot);
    ASSERT_TRUE(image) << "no screenshot";
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);

    std::set<int> colours;
    // Every third pixel both ways, 90 by 195 samples, is enough to tell a drawn scene from a flat
    // fill. Colours are packed into one integer so the set can count the distinct ones.
    for (int y = 0; y < kHeight; y += 3)
        for (int x = 0; x < kWidth; x += 3) {
            const Rgb c = At(*image, {x, y});
            colours.insert(c.x << 16 | c.y << 8 | c.z);
        }
    EXPECT_GT(colours.size(), 30u) << "the frame is blank";

    const FrameInfo& info = null->lastFrameInfo();
    ASSERT_EQ(info.views.size(), 1u);
    const CameraParams& view = info.views[0].params;
    // Draw items carry only the id of the renderer that made them; this map leads back to the
    // component, and from there to the unit and its image.
    std::map<int, const Renderer*> renderers;
    for (const Renderer* r : Renderer::all()) renderers[r->GetInstanceID()] = r;

    // Units: a skeleton's items (one per part) make one image standing on the skeleton's root. Over
    // the body, the picture shows the image's own pixels (a pixel or two of idle motion allowed).
    std::vector<Box> unitBoxes;
    std::set<int> units, heroColours;
    int heroes = 0;
    for (const DrawItem& item : null->lastFrame()) {
        // A skeleton sends one item per part, all with the same source id. The insert succeeds for
        // the first of them, so a unit is measured and counted once. The kind is tested first, so
        // ids of other items never enter the set.
        if (item.kind != DrawKind::Skeleton || !units.insert(item.sourceInstanceId).second) continue;
        // An id missing from the map yields a null pointer, which the cast passes on to the
        // assertion below.
        const auto* renderer = dynamic_cast<const MeshRenderer*>(renderers[item.sourceInstanceId]);
        ASSERT_NE(renderer, nullptr) << item.sourceName;
        const auto* unit = renderer->gameObject()->GetComponentInParent<MainCharacter>();
        ASSERT_NE(unit, nullptr);
        const SpritePtr sprite = SpriteLibrary::Find(renderer->material());
        ASSERT_TRUE(sprite) << "no image '" << renderer->material() << "'";
        const glm::mat4 toWorld = renderer->transform()->localToWorldMatrix();
        const glm::vec2 size = sprite->size();
        // Maps a point of the image to its pixel on the screen. Horizontally it is measured from
        // the image's middle, vertically from the pivot: for a 2 by 4 image with pivot y 0, uv
        // (0.75, 0.5) becomes the local point (0.5, 2), which then goes through the renderer's
        // transform and the camera.
        auto locate = [&](glm::vec2 uv) {
            return Locate(view, glm::vec3(toWorld * glm::vec4((uv.x - 0.5f) * size.x,
                                                              (uv.y - sprite->pivot().y) * size.y, 0, 1)));
        };
        // Spans the whole image, transparent margins included. It is stored for the cell check
        // further down, which leaves out whatever lies under it.
        Box whole;
        for (glm::vec2 uv : {glm::vec2(0, 0), glm::vec2(1, 0), glm::vec2(1, 1), glm::vec2(0, 1)})
            whole.Add(locate(uv));
        unitBoxes.push_back(whole);
        EXPECT_TRUE(whole.lo.x >= 0 && whole.lo.y >= 0 && whole.hi.x < kWidth && whole.hi.y < kHeight)
            << unit->gameObject()->name() << " is off the screen";

        int samples = 0, matching = 0;
        for (float v = 0.2f; v <= 0.8f; v += 0.05f)
            for (float u = 0.3f; u <= 0.7f; u += 0.05f) {
                const glm::ivec4 want = PixelOf(*sprite, {u, v});
                // Only fully opaque pixels can be compared, as others mix with what is behind
                // them.
                if (want.w != 255) continue;  // the cell shows through
                ++samples;
                const glm::ivec2 at = locate({u, v});
                bool found = false;
                // Looks through the 5 by 5 pixels around the expected spot and stops at the first
                // match; up to 16 levels per channel are allowed for filtering.
                for (int dy = -2; dy <= 2 && !found; ++dy)
                    for (int dx = -2; dx <= 2 && !found; ++dx)
                        found = Distance(At(*image, at + glm::ivec2(dx, dy)), Rgb(want)) <= 16;
                matching += found;
            }
        // At least 80 percent must match, written in whole numbers: of 50 samples, 40 are enough
        // (400 >= 400) and 39 are not.
        const bool shown = matching * 10 >= samples * 8;
        EXPECT_TRUE(shown) << renderer->material() << " of " << unit->gameObject()->name() << ": " << matching
                           << " of " << samples << " pixels as in its image";
        if (unit->characterSide == CharacterSide::Player) {
            ++heroes;
            // The body's colour, left of the letter.
            const Rgb body(PixelOf(*sprite, {0.3f, 0.35f}));
            // Taken from the sprite, but only when the unit matched the picture, so the set counts
            // colours that were really seen.
            if (shown) heroColours.insert(body.x << 16 | body.y << 8 | body.z);
        }
    }
    EXPECT_EQ(heroes, 5);
    EXPECT_GE(heroColours.size(), 2u) << "heroes of different kinds look different";

    // Cells no unit covers show their own look at their middle.
    std::set<std::string> looks;
    int cells = 0;
    for (const DrawItem& item : null->lastFrame()) {
        if (item.kind != DrawKind::Mesh || !SpriteLibrary::Contains(item.sprite)) continue;
        // Corners 0 and 2 lie opposite each other, so their average is the centre of the quad.
        const glm::vec3 middle = (item.quad[0] + item.quad[2]) * 0.5f;
        const glm::ivec2 at = Locate(view, middle);
        // Tests the full image box and not the figure's outline, so a cell showing through a
        // transparent margin is skipped too.
        if (std::any_of(unitBoxes.begin(), unitBoxes.end(), [&](const Box& b) { return b.Contains(at); }))
            continue;
        const Rgb want(PixelOf(*SpriteLibrary::Find(item.sprite), {0.5f, 0.5f}));
        // A single pixel is compared here, with no search around it, because the middle of a cell
        // does not depend on a unit's motion.
        EXPECT_LE(Distance(At(*image, at), want), 12) << item.sprite << " at " << at.x << "," << at.y;
        looks.insert(item.sprite);
        ++cells;
    }
    EXPECT_GE(cells, 20);
    // Requires exactly these two: a missing side fails, and so does a further registered mesh look
    // among the uncovered cells.
    EXPECT_EQ(looks, (std::set<std::string>{FightStage::kCellPlayerLook, FightStage::kCellEnemyLook}));
}

// Each side in its colour: on their cells at the start, units stand on rings of their side's
// colour; mid-fight, once both sides are hurt, each bar shows its fill in its side's colour.
TEST_F(FightWindowTest, BarsAndRingsShowEachSideInItsColour) {
    FightScene scene(FightSetup::LineUp(5, 8, 2));
    scene.Build();
    FightStage::Dress(scene);
    // The window keeps ownership of its backend, so the shared pointer gets a deleter that does
    // nothing; a normal one would delete an object it does not own.
    RenderSystem::SetBackend(std::shared_ptr<IRenderBackend>(&window_->backend(), [](IRenderBackend*) {}));
    // Queried anew at each use, because the set of live units can change as the fight goes on.
    const auto units = [] { return Kestor::GameCore::ILiveContent::GetAll<MainCharacter>(); };
    // Judges by the dominant channel, not an exact colour. For the player, green must lead: (60,
    // 200, 80) passes, as 200 > 120 on both counts. For the enemy, red must lead by more than 60:
    // (220, 90, 80) passes, while a grey passes for neither.
    auto isSide = [](Rgb c, CharacterSide side) {
        return side == CharacterSide::Player ? c.y > c.x + 60 && c.y > c.z + 40
                                             : c.x > c.y + 60 && c.x > c.z + 60;
    };
    // Advances the fight by one frame, the one captured, so positions read right after the call
    // belong to the picture. It uses EXPECT because a fatal assertion cannot return from a lambda
    // that yields a value.
    auto picture = [&](const char* name) {
        const std::filesystem::path shot =
            std::filesystem::temp_directory_path() /
            ("rowfall_" + std::string(name) + std::to_string(getpid()) + ".png");
        EXPECT_TRUE(window_->PumpEvents());
        window_->Screenshot(shot.string());
        EXPECT_TRUE(scene.Step());
        auto image = LoadImage(shot);
        std::filesystem::remove(shot);
        return image;
    };
    // Counts the side's units whose health bar is active in the hierarchy; that is what being hurt
    // means in this test.
    auto hurt = [&](CharacterSide side) {
        int n = 0;
        for (const MainCharacter* c : units()) {
            const auto* bar = c->GetComponentInChildren<CharacterHpBar>();
            n += c->characterSide == side && bar && bar->barItem &&
                 bar->barItem->gameObject()->activeInHierarchy();
        }
        return n;
    };

    ASSERT_TRUE(scene.Step());
    const auto start = picture("rings");
    ASSERT_TRUE(start) << "no screenshot";
    // A copy taken once and used for both pictures, so the camera has to stay still between them.
    const CameraParams view = Camera::main()->params();
    std::map<CharacterSide, int> rings, ringsRight, bars, barsRight;
    for (const MainCharacter* c : units()) {
        const auto* mark = c->GetComponentInChildren<CharacterSideMark>();
        ASSERT_TRUE(mark && mark->ring && mark->ring->sprite()) << "a unit without its ring";
        // The ring's rim left of the feet, where the figure does not reach.
        const glm::vec3 rim = mark->ring->transform()->localToWorldMatrix() *
                              glm::vec4(-mark->ring->sprite()->size().x * 0.42f, 0, 0, 1);
        ++rings[c->characterSide];
        // Adds 1 for a match and 0 otherwise, so the two tallies are equal when all rings match.
        ringsRight[c->characterSide] += isSide(At(*start, Locate(view, rim)), c->characterSide);
    }

    scene.Begin();
    // Steps until both sides have a visible bar, giving up after 3000 frames; the bar count below
    // then fails for a side that has none.
    for (int i = 0; i < 3000 && (hurt(CharacterSide::Player) < 1 || hurt(CharacterSide::Enemy) < 1); ++i)
        ASSERT_TRUE(scene.Step()) << "the fight ended before both sides were hurt";
    const auto middle = picture("bars");
    ASSERT_TRUE(middle) << "no screenshot";
    for (const MainCharacter* c : units()) {
        const auto* bar = c->GetComponentInChildren<CharacterHpBar>();
        if (!bar || !bar->barItem || !bar->barItem->gameObject()->activeInHierarchy()) continue;
        const SpriteRenderer* fill = bar->barItem->slider;
        ASSERT_NE(fill, nullptr);
        ASSERT_TRUE(fill->sprite()) << "the bar has no fill image";
        // The fill's local origin is taken as its left end, so half the width is its middle. Going
        // through the fill's own transform keeps the point on the fill when that transform scales
        // it.
        const glm::vec3 centre =
            fill->transform()->localToWorldMatrix() * glm::vec4(fill->sprite()->size().x * 0.5f, 0, 0, 1);
        ++bars[c->characterSide];
        barsRight[c->characterSide] += isSide(At(*middle, Locate(view, centre)), c->characterSide);
    }
    for (CharacterSide side : {CharacterSide::Player, CharacterSide::Enemy}) {
        SCOPED_TRACE(side == CharacterSide::Player ? "player" : "enemy");
        EXPECT_EQ(rings[side], side == CharacterSide::Player ? 5 : 8);
        EXPECT_EQ(ringsRight[side], rings[side]) << "rings not in their side's colour";
        EXPECT_GE(bars[side], 1);
        EXPECT_EQ(barsRight[side], bars[side]) << "bars not in their side's colour";
    }
}

// Once decided, the fight's outcome is shown over the board in the window.
TEST_F(FightWindowTest, TheOutcomeIsShownOverTheBoard) {
    // Three heroes against one enemy, with a fixed seed, so that the fight ends in the win whose
    // banner is checked.
    FightScene scene(FightSetup::LineUpOf({ItemID::P, ItemID::W, ItemID::P}, {ItemID::A}, 3));
    scene.Build();
    FightStage::Dress(scene);
    RenderSystem::SetBackend(std::shared_ptr<IRenderBackend>(&window_->backend(), [](IRenderBackend*) {}));
    const FightResult result = scene.Run();
    ASSERT_EQ(result.outcome, GameState::Win);
    const GameObject* banner = FightStage::ShowOutcome(scene, result.outcome);
    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("rowfall_outcome_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(window_->PumpEvents());
    window_->Screenshot(shot.string());
    // The fight has been decided, so a plain engine frame draws the banner and writes the
    // screenshot.
    Frames(1, 1.0 / 60);
    auto image = LoadImage(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(image) << "no screenshot";
    const SpritePtr look = SpriteLibrary::Find(art::kBannerWin);
    ASSERT_TRUE(look);
    // Left of the word, the banner's own colour.
    const CameraParams view = Camera::main()->params();
    // Moving 0.44 of the width left of the centre is u = 0.5 - 0.44 = 0.06, the same point read
    // from the sprite below. The offset is in world units, so it holds while the banner is drawn
    // at its natural size.
    const glm::vec3 at = banner->transform()->position() + glm::vec3(-look->size().x * 0.44f, 0, 0);
    EXPECT_LE(Distance(At(*image, Locate(view, at)), Rgb(PixelOf(*look, {0.06f, 0.5f}))), 16);
}

}  // namespace
