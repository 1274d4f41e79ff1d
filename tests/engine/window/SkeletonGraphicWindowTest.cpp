// A skeleton picture on an interface canvas, drawn by the real window under a private Xvfb: it
// shows in its colour under its canvas group's alpha, and a popup canvas in front covers it.
// Skipped without Xvfb.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlRenderBackend.h"
#include "tests/engine/window/XvfbWindowFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 300, kHeight = 400;
const Color kBackground{0.1f, 0.12f, 0.2f, 1.0f};

std::shared_ptr<const SkeletonData> Picture() {
    static auto data = SkeletonData::FromJson(nlohmann::json::parse(R"({
      "name": "hero_picture",
      "bones": [{"name": "root"}],
      "slots": [{"name": "body", "bone": "root", "attachment": "body"}],
      "skins": [{"name": "default", "attachments": {"body": "hero_picture_body"}}],
      "animations": [{"name": "idle", "duration": 1}]
    })"));
    return data;
}

Canvas* MakeCanvas(const std::string& name, int order) {
    auto* canvas = GameObject::Create<RectTransform>(name)->AddComponent<Canvas>();
    canvas->SetSortingOrder(order);
    return canvas;
}

RectTransform* MakeRect(const std::string& name, Transform* parent, glm::vec2 pos, glm::vec2 size) {
    auto* rt = RectTransform::Of(GameObject::Create<RectTransform>(name, parent)->transform());
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(pos);
    return rt;
}

class SkeletonGraphicWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
    }
};

TEST_F(SkeletonGraphicWindowTest, ThePictureShowsUnderItsGroupAndUnderAPopup) {
    if (IsSkipped() || HasFatalFailure()) return;
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->transform()->SetPosition({0, 0, -10});
    cam->SetBackgroundColor(kBackground);

    // The picture has no art: a flat square of one skeleton unit (100 pixels), standing on its
    // root at the screen's centre, so over x 100..200 and y 200..300 from the bottom-left.
    Canvas* screen = MakeCanvas("Screen", 0);
    RectTransform* wheel = MakeRect("Wheel", screen->transform(), {0, 0}, {300, 400});
    wheel->gameObject()->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    auto* hero =
        GameObject::Create<RectTransform>("Hero", wheel->transform())->AddComponent<SkeletonGraphic>();
    hero->Initialize(Picture());
    hero->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    // The popup covers the right half of the screen, the picture's right half with it.
    Canvas* popups = MakeCanvas("Popups", 20);
    auto* panel =
        MakeRect("Panel", popups->transform(), {75, 0}, {150, 400})->gameObject()->AddComponent<Image>();
    panel->SetColor(Color(0.0f, 0.0f, 1.0f, 1.0f));

    auto image = ShootThirdFrame("rowfall_skeleton_ui");
    ASSERT_TRUE(image) << "no screenshot";

    // Image rows count from the top.
    auto at = [&](int x, int yFromBottom) { return image->At(x, kHeight - 1 - yFromBottom); };
    const auto shown = at(125, 250);
    EXPECT_NEAR(shown[0], (255 + 26) / 2, 12) << "red at half alpha over the background";
    EXPECT_NEAR(shown[1], 31 / 2, 12);
    EXPECT_NEAR(shown[2], 51 / 2, 12);
    const auto covered = at(175, 250);
    EXPECT_LT(covered[0], 20) << "the popup's panel is in front";
    EXPECT_GT(covered[2], 230);
    const auto beside = at(60, 250);
    EXPECT_NEAR(beside[0], 26, 2) << "nothing drawn beside the picture";
    EXPECT_NEAR(beside[2], 51, 2);

    // Hidden under a popup the screen is gone, the picture with it.
    screen->SetHidden(true);
    image = ShootThirdFrame("rowfall_skeleton_ui");
    ASSERT_TRUE(image);
    const auto gone = at(125, 250);
    EXPECT_NEAR(gone[0], 26, 2);
    EXPECT_NEAR(gone[2], 51, 2);
}

}  // namespace
