/*
 * Checks the list of draw items the interface hands to a recording backend: order, colours, quads,
 * texture parts and text runs. Tests build a small hierarchy, run a frame, then look items up by
 * the name of the object that produced them. Expected pixels follow from a 1080 x 1920 screen with
 * centred layout, so an element at (0, 0) has its centre at (540, 960) and y grows upwards.
 */
#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ParamName.h"

using namespace engine;

namespace {

class DrawTest : public UiTest {
protected:
    // Runs one frame first, so changes made since the last frame show up in the returned list.
    const std::vector<DrawItem>& Drawn() {
        Frames(1);
        return backend_->lastFrame();
    }
    // Searches the last recorded frame without running a new one and returns the first item of
    // that name, or null when the object drew nothing. The pointer refers into the backend's list,
    // so look the item up again after drawing another frame.
    const DrawItem* Find(const std::string& name) {
        for (const DrawItem& i : backend_->lastFrame())
            if (i.sourceName == name) return &i;
        return nullptr;
    }
};

// Shoelace formula on x and y: the cross products of neighbouring corners add up to twice the
// signed area. The absolute value makes the winding irrelevant, and a quad with a repeated corner
// gives the area of the remaining triangle.
float Area(const std::array<glm::vec3, 4>& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) a += q[i].x * q[(i + 1) % 4].y - q[(i + 1) % 4].x * q[i].y;
    return std::fabs(a) * 0.5f;
}

TEST_F(DrawTest, InterfaceDrawsAfterTheWorldInCanvasThenHierarchyOrder) {
    Camera* world = MakeCamera("Main Camera", true);
    Camera* ui = MakeCamera("UICamera", true);
    // A higher depth than the main camera's makes this one draw later, as the second view, which
    // is why Panel is expected in view 1.
    ui->SetDepth(1);
    ui->SetCullingMask(0);  // draws the interface only
    SpriteLibrary::Register("dot", 10, 10);
    GameObject::Create("Hero")->AddComponent<SpriteRenderer>()->SetSprite("dot");
    ASSERT_NE(world, nullptr);

    Canvas* hud = MakeCanvas("Hud", 0);  // overlay: over every camera
    MakeImage("Gold", hud->transform(), {0, 0}, {10, 10});
    Canvas* popups = MakeCameraCanvas("Popups", ui, 20);
    Image* panel = MakeImage("Panel", popups->transform(), {0, 0}, {100, 100});
    MakeImage("Close", panel->transform(), {0, 0}, {10, 10});
    MakeImage("Title", popups->transform(), {0, 0}, {10, 10});
    // Created before Fly but given the higher order, 1000 against 50, so its Blocker must come
    // after Coin; creation order would give the reverse.
    Canvas* tutorial = MakeCameraCanvas("Tutorial", ui, 1000);
    MakeImage("Blocker", tutorial->transform(), {0, 0}, {10, 10});
    Canvas* fly = MakeCameraCanvas("Fly", ui, 50);
    MakeImage("Coin", fly->transform(), {0, 0}, {10, 10});

    Frames(1);
    // World first, then the camera canvases by order 20, 50, 1000, then the overlay. Inside Popups
    // a parent comes before its child and the whole Panel branch before its sibling: Panel, Close,
    // Title.
    const std::vector<std::string> expected = {"Hero", "Panel", "Close", "Title", "Coin", "Blocker", "Gold"};
    EXPECT_EQ(backend_->lastFrameNames(), expected);
    EXPECT_EQ(Find("Panel")->view, 1);
    EXPECT_EQ(Find("Gold")->view, DrawItem::kOverlay);
    EXPECT_TRUE(Find("Panel")->screenSpace);

    // Sibling order is draw order.
    panel->transform()->SetAsLastSibling();
    Frames(1);
    const auto names = backend_->lastFrameNames();
    EXPECT_LT(std::find(names.begin(), names.end(), "Title"), std::find(names.begin(), names.end(), "Panel"));
}

TEST_F(DrawTest, CanvasGroupAlphaMultipliesDownTheTree) {
    Canvas* c = MakeCanvas("Canvas");
    auto* outer =
        MakeRect("Outer", c->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasGroup>();
    outer->SetAlpha(0.5f);
    auto* inner =
        MakeRect("Inner", outer->transform(), {0, 0}, {10, 10})->gameObject()->AddComponent<CanvasGroup>();
    inner->SetAlpha(0.5f);
    Image* icon = MakeImage("Icon", inner->transform(), {0, 0}, {10, 10});
    // The image's own alpha takes part in the product: 0.8 * 0.5 * 0.5 = 0.2, with the colour
    // channels untouched.
    icon->SetColor({1, 0, 0, 0.8f});
    Image* free = MakeImage("Free", MakeRect("Own", inner->transform(), {0, 0}, {1, 1}), {0, 0}, {10, 10});
    // Free sits under both groups, but its own group cuts the chain, so it stays fully opaque even
    // when the outer alpha drops to 0.
    free->gameObject()->AddComponent<CanvasGroup>()->SetIgnoreParentGroups(true);

    Drawn();
    EXPECT_EQ(Find("Icon")->color, Color(1, 0, 0, 0.2f));
    EXPECT_EQ(Find("Free")->color, Color::white());
    outer->SetAlpha(0);
    Drawn();
    EXPECT_EQ(Find("Icon"), nullptr);  // invisible: not on screen
    EXPECT_NE(Find("Free"), nullptr);
}

TEST_F(DrawTest, ImageCarriesSpriteMaterialAndPressedTint) {
    // A 300 x 380 card centred on (540, 960) spans x from 390 to 690 and y from 770 to 1150;
    // corner 0 is the lower left and corner 2 the upper right.
    Button* b = MakeWidget<Button>("Card", MakeCanvas("Canvas")->transform(), {0, 0}, {300, 380});
    b->image()->SetSprite("hero_A");
    b->image()->SetMaterial(Image::kGreyMaterial);
    Drawn();
    const DrawItem* card = Find("Card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->kind, DrawKind::Sprite);
    EXPECT_EQ(card->sprite, "hero_A");
    // The material's name travels in the item's mesh field.
    EXPECT_EQ(card->mesh, "Grey");
    EXPECT_EQ(card->quad[0], glm::vec3(390, 770, 0));
    EXPECT_EQ(card->quad[2], glm::vec3(690, 1150, 0));

    b->SetInteractable(false);
    Drawn();
    // The image's colour was never changed, so the disabled tint arrives as it is.
    EXPECT_EQ(Find("Card")->color, b->colors().disabledColor);
}

TEST_F(DrawTest, StraightFillsDrawTheFilledPartOfTheSprite) {
    Image* bar = MakeImage("Progress", MakeCanvas("Canvas")->transform(), {0, 0}, {400, 40});
    bar->SetType(Image::Type::Filled);
    bar->SetFillMethod(Image::FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    Drawn();
    const DrawItem* item = Find("Progress");
    // The bar runs from x 340 to 740. A quarter of 400 px is 100, so the quad stops at 440, and
    // the texture is cut to the same quarter instead of being squeezed into it.
    EXPECT_EQ(item->quad[0], glm::vec3(340, 940, 0));
    EXPECT_EQ(item->quad[2], glm::vec3(440, 980, 0));
    EXPECT_EQ(item->uvRect, glm::vec4(0, 0, 0.25f, 1));

    bar->SetFillMethod(Image::FillMethod::Vertical);
    bar->SetFillOrigin(Image::Top);
    Drawn();
    // The uv rectangle is x, y, width, height. Filling from the top keeps the upper quarter, so it
    // starts at 0.75 and is 0.25 high.
    EXPECT_EQ(Find("Progress")->uvRect, glm::vec4(0, 0.75f, 1, 0.25f));
    bar->SetFillAmount(0);
    Drawn();
    // A fill of 0 produces no item at all, not one with an empty quad.
    EXPECT_EQ(Find("Progress"), nullptr);
}

// One radial fill setup and the box that its filled part must stay inside.
struct RadialCase {
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 lo, hi;  // the filled part lies in this box, in fractions of the rect
    friend void PrintTo(const RadialCase& c, std::ostream* os) {
        *os << "method " << static_cast<int>(c.method) << " origin " << c.origin
            << (c.clockwise ? " clockwise " : " counter ") << c.amount;
    }
};

class RadialFillTest : public DrawTest, public ::testing::WithParamInterface<RadialCase> {};

// The filled triangles cover exactly the filled share of the rect, on the expected side.
TEST_P(RadialFillTest, TrianglesCoverTheFilledSector) {
    const RadialCase& c = GetParam();
    Image* img = MakeImage("Cooldown", MakeCanvas("Canvas")->transform(), {0, 0}, {100, 100});
    img->SetType(Image::Type::Filled);
    img->SetFillMethod(c.method);
    img->SetFillOrigin(c.origin);
    img->SetFillClockwise(c.clockwise);
    img->SetFillAmount(c.amount);
    float area = 0;
    for (const DrawItem& i : Drawn()) {
        area += Area(i.quad);
        for (const glm::vec3& p : i.quad) {
            // The 100 x 100 image is centred on the screen, so its lower-left corner is (490,
            // 910); the box fractions are scaled by 100 from there, with a small tolerance for
            // rounding.
            EXPECT_GE(p.x, 490 + 100 * c.lo.x - 1e-3f);
            EXPECT_LE(p.x, 490 + 100 * c.hi.x + 1e-3f);
            EXPECT_GE(p.y, 910 + 100 * c.lo.y - 1e-3f);
            EXPECT_LE(p.y, 910 + 100 * c.hi.y + 1e-3f);
        }
    }
    // The sector may be split over several quads, so their areas are summed. A quarter fill must
    // give 2500 square pixels, which is the full content of its 50 x 50 box, so box and area
    // together pin down the shape.
    EXPECT_NEAR(area, 100 * 100 * c.amount, 1.0f);
}

// Clockwise from the bottom runs up the left side, hence the left half at 0.5. The 0.625 and
// Radial90 cases have the whole rect as their box, so the area alone decides there: 6250 and 5000.
INSTANTIATE_TEST_SUITE_P(
    Ui, RadialFillTest,
    ::testing::Values(
        // A quarter turn clockwise from the top fills the upper-right quarter.
        RadialCase{Image::FillMethod::Radial360, Image::Origin360Top, true, 0.25f, {0.5f, 0.5f}, {1, 1}},
        RadialCase{Image::FillMethod::Radial360, Image::Origin360Top, false, 0.25f, {0, 0.5f}, {0.5f, 1}},
        RadialCase{Image::FillMethod::Radial360, Image::Origin360Bottom, true, 0.5f, {0, 0}, {0.5f, 1}},
        RadialCase{Image::FillMethod::Radial360, Image::Origin360Right, true, 0.625f, {0, 0}, {1, 1}},
        RadialCase{Image::FillMethod::Radial180, Image::Origin180Bottom, true, 0.5f, {0, 0}, {0.5f, 1}},
        RadialCase{Image::FillMethod::Radial90, Image::BottomLeft, false, 0.5f, {0, 0}, {1, 1}}),
    rowfall::test::ParamName());

TEST_F(DrawTest, TextRunsPerStyleScaledToTheScreen) {
    Canvas* c = MakeCanvas("Canvas");
    c->SetScaleFactor(2);
    Text* t = MakeRect("Gold", c->transform(), {0, 0}, {200, 50})->gameObject()->AddComponent<Text>();
    t->SetFontSize(20);
    t->SetColor({1, 1, 0, 0.5f});
    // Two styles in one string must give two runs: the bold plus keeps the text's yellow, and the
    // tagged digits turn white.
    t->SetText("<b>+</b><color=#FFFFFF>125</color>");
    Drawn();
    std::vector<const DrawItem*> runs;
    for (const DrawItem& i : backend_->lastFrame())
        if (i.kind == DrawKind::Text) runs.push_back(&i);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0]->text->content, "+");
    EXPECT_EQ(runs[0]->text->font, "Default-Bold");
    // Font size is given in pixels: 20 units times the canvas factor 2.
    EXPECT_FLOAT_EQ(runs[0]->text->fontSize, 40);
    EXPECT_EQ(runs[0]->color, Color(1, 1, 0, 0.5f));
    EXPECT_EQ(runs[1]->text->content, "125");
    EXPECT_EQ(runs[1]->color, Color(1, 1, 1, 0.5f));  // the tag's colour, the text's fade
    // Upper-left of a 400 x 100 pixel box centred on the screen; each character 20 px wide.
    EXPECT_EQ(runs[1]->quad[3], glm::vec3(340 + 20, 1010, 0));
}

}  // namespace
