// The real window under a private Xvfb: a board of cells with two heroes of different colours is
// drawn for a few frames and saved as a screenshot; the pixels must show the heroes and the board
// where the null backend's draw list of the same scene puts them. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/CameraMath.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/paint/PixelCanvas.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/window/DebugOverlay.h"
#include "engine/window/Screenshot.h"
#include "engine/window/SdlRenderBackend.h"
#include "engine/window/SdlWindow.h"
#include "tests/engine/core/EngineFixture.h"
#include "tests/engine/window/XvfbWindowFixture.h"

using namespace engine;

namespace {

constexpr int kWidth = 270, kHeight = 585;  // half a phone
const Color kBackground{0.1f, 0.12f, 0.2f, 1.0f};

// A square tile shaded from light to dark in its colour, with an optional letter on its right half.
void RegisterTile(const std::string& name, Color base, const std::string& label = "") {
    PixelCanvas c(128, 128);
    c.FillGradient(
        [](glm::vec2 p) {
            return sdf::RoundedBox(p, {64, 64}, {58, 58}, 14);
        },
        Mix(base, Color::white(), 0.3f), Mix(base, Color::black(), 0.3f), 6, 122);
    if (!label.empty()) c.Text(label, {88, 64}, 56, Color::black());
    auto sprite = std::make_shared<Sprite>(name, 128, 128, 128.0f, glm::vec2(0.5f));
    sprite->SetPixels(c.TakePixels());
    SpriteLibrary::Register(sprite);
}

class XvfbWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        RegisterTile("red_hero", {0.9f, 0.15f, 0.15f}, "A");
        RegisterTile("blue_hero", {0.15f, 0.3f, 0.95f}, "H");
        RegisterTile("cell", {0.3f, 0.7f, 0.35f});
    }

    static void BuildScene() {
        auto* cam = GameObject::Create("Main Camera");
        cam->SetTag("MainCamera");
        cam->transform()->SetPosition({0, 0, -10});
        auto* c = cam->AddComponent<Camera>();
        c->SetOrthographicSize(6.5f);  // the whole board fits across
        c->SetBackgroundColor(kBackground);
        // Five columns by three rows, a unit apart, under two heroes.
        for (int x = 0; x < 5; ++x)
            for (int y = 0; y < 3; ++y) {
                auto* go = GameObject::Create("Cell " + std::to_string(x) + "," + std::to_string(y));
                go->transform()->SetPosition({static_cast<float>(x) - 2.0f, static_cast<float>(y) - 2.0f, 0});
                auto* r = go->AddComponent<SpriteRenderer>();
                r->SetSprite("cell");
                r->SetSortingLayerName("Background");
            }
        const std::pair<const char*, glm::vec3> heroes[] = {{"red_hero", {-1, -2, 0}},
                                                            {"blue_hero", {1, -1, 0}}};
        for (const auto& [sprite, at] : heroes) {
            auto* go = GameObject::Create(sprite);
            go->transform()->SetPosition(at);
            go->transform()->SetLocalScale(glm::vec3(0.8f));
            auto* r = go->AddComponent<SpriteRenderer>();
            r->SetSprite(sprite);
            r->SetSortingLayerName("Character");
        }
    }

    // Where a point (u, v) of an item's quad lands in the image (pixels from the top-left).
    static glm::ivec2 Locate(const FrameInfo& info, const DrawItem& item, glm::vec2 uv) {
        const auto& q = item.quad;
        const glm::vec3 bottom = q[0] + (q[1] - q[0]) * uv.x, top = q[3] + (q[2] - q[3]) * uv.x;
        const glm::vec3 world = bottom + (top - bottom) * uv.y;
        const glm::vec3 s =
            camera::WorldToScreenPoint(info.views[static_cast<size_t>(item.view)].params, world);
        return {static_cast<int>(s.x), info.screenHeight - 1 - static_cast<int>(s.y)};
    }
};

TEST_F(XvfbWindowTest, TheWindowDrawsWhatTheDrawListSays) {
    EXPECT_EQ(Screen::width(), kWidth);
    EXPECT_EQ(Screen::height(), kHeight);
    BuildScene();

    // The same scene through the null backend first.
    auto null = std::make_shared<NullRenderBackend>();
    RenderSystem::SetBackend(null);
    Frames(1, 1.0 / 60);
    const FrameInfo info = null->lastFrameInfo();
    const std::vector<DrawItem> items = null->lastFrame();
    ASSERT_EQ(items.size(), 17u);

    auto image = ShootThirdFrame("rowfall_xvfb");
    ASSERT_TRUE(image) << "no screenshot";
    ASSERT_EQ(image->width, kWidth);
    ASSERT_EQ(image->height, kHeight);

    std::set<uint32_t> colours;
    for (int y = 0; y < image->height; y += 3)
        for (int x = 0; x < image->width; x += 3) {
            const auto p = image->At(x, y);
            colours.insert(static_cast<uint32_t>(p[0]) << 16 | static_cast<uint32_t>(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 30u) << "the frame is blank";

    int heroes = 0, cells = 0;
    for (const DrawItem& item : items) {
        // The heroes' tiles are coloured left of their letter; a cell shows green at its middle.
        const bool hero = item.sprite != "cell";
        const auto at = Locate(info, item, hero ? glm::vec2(0.15f, 0.5f) : glm::vec2(0.5f, 0.5f));
        const auto px = image->At(at.x, at.y);
        const int r = px[0], g = px[1], b = px[2];
        if (item.sprite == "red_hero") {
            EXPECT_GT(r, g + 60) << "red hero at " << at.x << "," << at.y;
            EXPECT_GT(r, b + 60);
            ++heroes;
        } else if (item.sprite == "blue_hero") {
            EXPECT_GT(b, r + 60) << "blue hero at " << at.x << "," << at.y;
            ++heroes;
        } else if (item.sourceName != "Cell 1,0" && item.sourceName != "Cell 3,1") {
            EXPECT_GT(g, r + 20) << item.sourceName << " at " << at.x << "," << at.y;
            EXPECT_GT(g, b + 20) << item.sourceName;
            ++cells;
        }
    }
    EXPECT_EQ(heroes, 2);
    EXPECT_EQ(cells, 13);
    // Above the board is the camera's background.
    const auto sky = image->At(kWidth / 2, 20);
    EXPECT_NEAR(sky[0], 26, 2);
    EXPECT_NEAR(sky[1], 31, 2);
    EXPECT_NEAR(sky[2], 51, 2);
}

TEST_F(XvfbWindowTest, F1ShowsTheDebugPanelAndResizingMovesTheScreen) {
    ASSERT_NE(window_->overlay(), nullptr);
    ASSERT_TRUE(window_->overlay()->ok());
    BuildScene();
    SDL_Event f1{};
    f1.type = SDL_KEYDOWN;
    f1.key.keysym.sym = SDLK_F1;
    SDL_PushEvent(&f1);
    ASSERT_TRUE(window_->PumpEvents());
    EXPECT_TRUE(window_->overlay()->visible());

    const std::filesystem::path shot =
        std::filesystem::temp_directory_path() / ("rowfall_panel_" + std::to_string(getpid()) + ".bmp");
    window_->Screenshot(shot.string());
    Frames(1, 1.0 / 60);
    auto image = LoadImage(shot);
    std::filesystem::remove(shot);
    ASSERT_TRUE(image);
    // The panel opens at the top-left, over the background.
    const auto panel = image->At(60, 60);
    EXPECT_FALSE(std::abs(panel[0] - 26) <= 2 && std::abs(panel[1] - 31) <= 2 &&
                 std::abs(panel[2] - 51) <= 2);

    SDL_SetWindowSize(window_->sdlWindow(), 300, 500);
    ASSERT_TRUE(window_->PumpEvents());
    EXPECT_EQ(Screen::width(), 300);
    EXPECT_EQ(Screen::height(), 500);
}

TEST_F(XvfbWindowTest, FocusAndMinimisingReachTheApplication) {
    std::vector<bool> pauses;
    Subscription token = Application::AddPauseListener([&](bool p) { pauses.push_back(p); });
    auto send = [&](Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window_->sdlWindow());
        e.window.event = what;
        window_->HandleEvent(e);  // straight in: the server's own focus events would race a queue
    };
    send(SDL_WINDOWEVENT_FOCUS_LOST);
    send(SDL_WINDOWEVENT_MINIMIZED);
    send(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_FALSE(Application::isFocused());
    EXPECT_TRUE(Application::isPaused());
    send(SDL_WINDOWEVENT_RESTORED);
    send(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(Application::isFocused());
    EXPECT_FALSE(Application::isPaused());
    EXPECT_EQ(pauses, (std::vector<bool>{true, false})) << "a second minimise is no second pause";
}

}  // namespace
