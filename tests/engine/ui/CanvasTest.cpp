/*
 * Checks how canvases map their layout to the screen and to taps. A scaler turns screen size and
 * reference resolution into a scale factor, which sets the canvas size in its own units; camera
 * canvases must then place elements on the same pixels under orthographic and perspective views.
 * Taps and raycasts go through the event system, so drawing position and hit area are checked
 * against each other. The shared fixture supplies canvases, cameras, widgets and frames.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "tests/engine/ui/UiFixture.h"
#include "tests/support/ParamName.h"

using namespace engine;

namespace {

// The expected factor for one blend between width (0) and height (1).
struct ScalerCase {
    float match;
    float factor;
    friend void PrintTo(const ScalerCase& c, std::ostream* os) { *os << "match " << c.match; }
};

class ScalerTest : public UiTest, public ::testing::WithParamInterface<ScalerCase> {};

// A tall 1080 x 2520 phone against the 1080 x 1920 reference: the width says 1, the height 1.3125,
// and between them the factor follows 2 ^ lerp(log2 1, log2 1.3125, match).
TEST_P(ScalerTest, FactorForATallScreen) {
    Screen::SetResolution(1080, 2520);
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(GetParam().match);
    EXPECT_NEAR(canvas->scaleFactor(), GetParam().factor, 1e-5f);
    // The canvas is measured in its own units, screen pixels divided by the factor: at match 1
    // that is 2520 / 1.3125 = 1920, exactly the reference height.
    EXPECT_NEAR(canvas->rectTransform()->size().y, 2520 / GetParam().factor, 1e-2f);
}

// The ends 0 and 1 pick width or height alone. For 0.6 the blend is 0.6 * log2(1.3125), about
// 0.2354, and 2 to that power is about 1.17723; a plain linear blend would give 1.1875.
INSTANTIATE_TEST_SUITE_P(Ui, ScalerTest,
                         ::testing::Values(ScalerCase{0.0f, 1.0f}, ScalerCase{0.6f, 1.1772253f},
                                           ScalerCase{1.0f, 1.3125f}),
                         rowfall::test::ParamName());

// The shared fixture under this file's own suite name.
class CanvasTest : public UiTest {};

TEST_F(CanvasTest, ScalerFollowsAScreenChange) {
    Canvas* canvas = MakeCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({1080, 1920});
    scaler->SetMatchWidthOrHeight(1);
    Screen::SetResolution(540, 960);
    // The scaler is set up before the resolution changes, and a frame is run so it can pick up the
    // new size. 960 / 1920 gives 0.5, and 960 / 0.5 brings the canvas back to 1920 units high.
    Frames(1);
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 0.5f);
    EXPECT_EQ(canvas->rectTransform()->size(), glm::vec2(1080, 1920));
}

// A point of a camera canvas lands on the screen where the canvas's layout says, whatever the
// camera: the canvas fills the view at its plane distance.
class CameraCanvasTest : public UiTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CameraCanvasTest, ElementsLandWhereTheLayoutSaysAndTakeTaps) {
    Camera* cam = MakeCamera("UICamera", GetParam());
    Canvas* canvas = MakeCameraCanvas("Popups", cam, 20);
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});  // factor 2: canvas units are two pixels
    Button* b = MakeWidget<Button>("Ok", canvas->transform(), {100, 150}, {50, 20});
    int clicks = 0;
    auto sub1 = b->onClick.AddListener([&] { ++clicks; });

    const glm::vec3 s = canvas->WorldToScreenPoint(b->transform()->position());
    // The layout is centred, so on a 1080 x 1920 screen the button sits at the middle (540, 960)
    // plus its position (100, 150) times 2, which is (740, 1260).
    EXPECT_NEAR(s.x, 540 + 200, 0.05f);
    EXPECT_NEAR(s.y, 960 + 300, 0.05f);
    EXPECT_NEAR(s.z, 2.0f, 1e-4f);
    // The 50 x 20 button covers 100 x 40 pixels, so it reaches 50 px sideways and 20 px up or down
    // from its centre. An offset of (45, -15) is inside; 55 px to the side is outside and must not
    // count.
    Tap(740 + 45, 1260 - 15);
    EXPECT_EQ(clicks, 1);
    Tap(740 + 55, 1260);
    EXPECT_EQ(clicks, 1);

    // The canvas goes with its camera.
    cam->transform()->Translate({5, 0, 0});
    // The same pixel still hits although the camera moved in the world, because the canvas stays
    // fixed to the camera's view.
    Tap(740 + 45, 1260 - 15);
    EXPECT_EQ(clicks, 2);
}

INSTANTIATE_TEST_SUITE_P(Ui, CameraCanvasTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Orthographic" : "Perspective"; });

TEST_F(CanvasTest, CanvasOnAnInactiveCameraIsNeitherDrawnNorHit) {
    Camera* cam = MakeCamera("UICamera", true);
    MakeWidget<Button>("Ok", MakeCameraCanvas("Popups", cam, 20)->transform());
    // The single hit beforehand proves the button is reachable, so the empty result afterwards
    // comes from the disabled camera.
    EXPECT_EQ(EventSystem::RaycastAll({540, 960}).size(), 1u);
    cam->SetEnabled(false);
    EXPECT_TRUE(EventSystem::RaycastAll({540, 960}).empty());
}

TEST_F(CanvasTest, UnknownSortingLayerFallsBackToDefault) {
    LogCapture log;
    Canvas* c = MakeCanvas("Canvas");
    // The bad name is not stored: the canvas reports "Default", and the log names the layer that
    // was asked for.
    c->SetSortingLayerName("Nope");
    EXPECT_EQ(c->sortingLayerName(), "Default");
    EXPECT_TRUE(log.Contains("Nope"));
}

}  // namespace
