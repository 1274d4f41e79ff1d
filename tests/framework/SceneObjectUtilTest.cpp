/*
 * Checks how a marker on a canvas is placed over a scene object, and how the edge offsets of a
 * rectangle are read and written. The parameterized fixture builds a game camera, a canvas and a
 * marker; the test calls SetCanvasPos once and then compares the marker's screen point with the
 * camera's own projection of the same world point. Points in view must coincide with that
 * projection, while the others must give a marker on an inset border, in the object's direction.
 * The plain fixture covers the edge offsets and the call without a camera.
 */
#include <cmath>
#include <ostream>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/RectTransformUtil.h"
#include "framework/SceneObjectUtil.h"
#include "tests/engine/core/EngineFixture.h"

using namespace engine;

namespace {

// One placement to try. The world point is the one the marker must follow, not the position of the
// unit itself, and onScreen is the answer expected from SetCanvasPos.
struct MarkerCase {
    const char* name;
    glm::vec3 world;
    bool onScreen;
    bool cameraCanvas;
    // GoogleTest finds this friend by argument lookup and prints the case name on a failure
    // instead of the raw bytes of the struct.
    friend void PrintTo(const MarkerCase& c, std::ostream* os) { *os << c.name; }
};

// A perspective game camera at the origin looking along +Z, a 1080 x 1920 screen, and a 100 x 100
// marker on a canvas scaled for a 1080 x 1920 reference (factor 1).
class SetCanvasPosTest : public EngineTest, public ::testing::WithParamInterface<MarkerCase> {
protected:
    void SetUp() override {
        // The base setup comes first, because the resolution and the camera object made below
        // belong to the engine state of this test.
        EngineTest::SetUp();
        Screen::SetResolution(1080, 1920);
        gameCamera_ = GameObject::Create("GameCamera")->AddComponent<Camera>();
        gameCamera_->SetOrthographic(false);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The resolution is set after the base teardown, so the next test in this process starts
        // from 1080 x 1920 whatever that teardown did to it.
        Screen::SetResolution(1080, 1920);
    }

    // Builds the canvas in one of two ways and hangs the marker below it. Must run before
    // MarkerOnScreen, which reads both pointers. With the screen at the reference resolution, one
    // canvas unit is one pixel, so the marker's size of 100 can be used directly in the border
    // arithmetic.
    void MakeCanvas(bool onCamera) {
        auto* go = GameObject::Create<RectTransform>("Overlay");
        canvas_ = go->AddComponent<Canvas>();
        if (onCamera) {
            auto* ui = GameObject::Create("UICamera");
            // The interface camera stands 50 units behind the game camera, so a conversion that
            // went through the wrong camera would give a different screen point.
            ui->transform()->SetPosition({0, 0, -50});
            canvas_->SetRenderMode(RenderMode::ScreenSpaceCamera);
            canvas_->SetWorldCamera(ui->AddComponent<Camera>());
            canvas_->SetPlaneDistance(2);
        }
        auto* scaler = go->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({1080, 1920});
        marker_ = RectTransform::Of(GameObject::Create<RectTransform>("Gold", go->transform())->transform());
        marker_->SetSizeDelta({100, 100});
        // A scale other than one is set on purpose: the test expects SetCanvasPos to bring it back
        // to 1, which could not be seen if the marker already had that scale.
        marker_->SetLocalScale({2, 2, 2});
    }

    // Where the marker shows on screen.
    glm::vec2 MarkerOnScreen() const { return glm::vec2(canvas_->WorldToScreenPoint(marker_->position())); }

    // Non-owning pointers to components of objects created in SetUp and MakeCanvas; valid only
    // within one test.
    Camera* gameCamera_ = nullptr;
    Canvas* canvas_ = nullptr;
    RectTransform* marker_ = nullptr;
};

TEST_P(SetCanvasPosTest, MarkerFollowsTheObjectOrSticksToTheBorder) {
    const MarkerCase& c = GetParam();
    MakeCanvas(c.cameraCanvas);
    Transform* unit = GameObject::Create("Unit")->transform();
    // The unit is placed two units below the point and the offset passed to the call adds them
    // back. For InFront the unit is at (1, 0, 10) and the marker must follow (1, 2, 10), so
    // ignoring the offset would fail.
    unit->SetPosition(c.world - glm::vec3(0, 2, 0));
    // Starts as the opposite of the expected answer, so a call that never writes the flag fails
    // the check below.
    bool onScreen = !c.onScreen;
    SceneObjectUtil::SetCanvasPos(unit, {0, 2, 0}, gameCamera_, canvas_, marker_, onScreen);

    EXPECT_EQ(onScreen, c.onScreen);
    EXPECT_EQ(marker_->localScale(), glm::vec3(1));
    EXPECT_EQ(marker_->size(), glm::vec2(100, 100));
    const glm::vec3 p = gameCamera_->WorldToScreenPoint(c.world);
    const glm::vec2 at = MarkerOnScreen();
    if (c.onScreen) {
        EXPECT_NEAR(at.x, p.x, 0.05f);
        EXPECT_NEAR(at.y, p.y, 0.05f);
        if (!c.cameraCanvas) {
            // The marker's depth is capped at 1 on an overlay canvas: InFront is 10 units away
            // from the camera, so 1 is expected here.
            EXPECT_FLOAT_EQ(marker_->position().z, std::min(p.z, 1.0f));
        }
        return;
    }
    // On the border inset by 0.999 and by the marker's size...
    const glm::vec2 centre(540, 960);
    // Half the screen times 0.999, less half the marker, so that the marker stays whole on screen.
    // Across: 540 * 0.999 - 50 = 489.46; up: 960 * 0.999 - 50 = 909.04. Both are distances from
    // the centre.
    const glm::vec2 border(540 * (0.999f - 100.0f / 1080), 960 * (0.999f - 100.0f / 1920));
    const glm::vec2 d = at - centre;
    // On a left or right edge the x distance equals the border and y may be anything up to its own
    // limit; the next test swaps the axes. A corner satisfies both.
    const bool onSide = std::fabs(std::fabs(d.x) - border.x) < 0.05f && std::fabs(d.y) <= border.y + 0.05f;
    const bool onTopOrBottom =
        std::fabs(std::fabs(d.y) - border.y) < 0.05f && std::fabs(d.x) <= border.x + 0.05f;
    EXPECT_TRUE(onSide || onTopOrBottom) << at.x << "," << at.y;
    // ...in the object's direction from the centre: behind the camera, opposite its screen point.
    const glm::vec2 towards = (p.z < 0 ? -1.0f : 1.0f) * (glm::vec2(p) - centre);
    // The cross product is the two lengths times the sine of the angle between them, so this
    // allows about 0.001 radians. It is also zero for opposite directions, which the dot product
    // below rules out.
    EXPECT_NEAR(d.x * towards.y - d.y * towards.x, 0.0f, 1e-3f * glm::length(d) * glm::length(towards));
    EXPECT_GT(d.x * towards.x + d.y * towards.y, 0.0f);
}

// The final lambda turns the case name into the test name suffix, so names must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Framework, SetCanvasPosTest,
                         ::testing::Values(MarkerCase{"InFront", {1, 2, 10}, true, false},
                                           MarkerCase{"InFrontOnACameraCanvas", {-1, -2, 10}, true, true},
                                           MarkerCase{"BehindUpRight", {2, 3, -10}, false, false},
                                           MarkerCase{"BehindDownLeft", {-3, -1, -8}, false, false},
                                           MarkerCase{"BehindOnACameraCanvas", {2, -3, -10}, false, true},
                                           MarkerCase{"OffToTheRight", {30, 1, 10}, false, false},
                                           MarkerCase{"OffAtTheTop", {-2, 40, 10}, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The shared fixture under this file's own suite name.
class SceneObjectUtilTest : public EngineTest {};

// Each setter must leave the other component of its corner alone: setting the bottom to 20 keeps
// the left at 10. Right and top are the raw offsetMax values with no change of sign, so with
// stretched anchors -30 means 30 units inside the parent's right edge.
TEST_F(SceneObjectUtilTest, RectEdgeOffsetsReadAndWriteOneComponent) {
    auto* rt = RectTransform::Of(GameObject::Create<RectTransform>("Item")->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    RectTransformUtil::SetLeft(rt, 10);
    RectTransformUtil::SetBottom(rt, 20);
    RectTransformUtil::SetRight(rt, -30);
    RectTransformUtil::SetTop(rt, -40);
    EXPECT_EQ(rt->offsetMin(), glm::vec2(10, 20));
    EXPECT_EQ(rt->offsetMax(), glm::vec2(-30, -40));
    EXPECT_FLOAT_EQ(RectTransformUtil::GetLeft(rt), 10);
    EXPECT_FLOAT_EQ(RectTransformUtil::GetBottom(rt), 20);
    EXPECT_FLOAT_EQ(RectTransformUtil::GetRight(rt), -30);
    EXPECT_FLOAT_EQ(RectTransformUtil::GetTop(rt), -40);
}

TEST_F(SceneObjectUtilTest, SetCanvasPosWithoutACameraLogsAndReportsOffScreen) {
    LogCapture log;
    auto* rt = RectTransform::Of(GameObject::Create<RectTransform>("Item")->transform());
    // Starts true so that the false below can only come from the call, which must write its result
    // even when it gives up early.
    bool onScreen = true;
    SceneObjectUtil::SetCanvasPos(rt, {}, nullptr, nullptr, rt, onScreen);
    EXPECT_FALSE(onScreen);
    EXPECT_TRUE(log.Contains("SetCanvasPos"));
}

}  // namespace
