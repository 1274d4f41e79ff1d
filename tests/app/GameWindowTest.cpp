// The executable's game scene in a window on a private Xvfb: the level of a fresh profile is opened,
// a hero is dragged to a free cell with pointer events pushed into SDL's queue, and the picture
// shows the highlight under the pointer and then the hero at its new cell. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Scenes.h"
#include "art/GameArt.h"
#include "board/BoardTemplates.h"
#include "board/GameManager.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/window/Screenshot.h"
#include "framework/GameEvent.h"
#include "tests/engine/window/XvfbWindowFixture.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace {

constexpr int kWidth = 270, kHeight = 585;  // half a phone
constexpr double kDt = 1.0 / 60.0;

using Rgb = glm::ivec3;

int Distance(Rgb a, Rgb b) {
    const Rgb d = glm::abs(a - b);
    return std::max({d.x, d.y, d.z});
}

Rgb At(const engine::RgbaImage& image, glm::ivec2 p) {
    const auto px = image.At(p.x, p.y);
    return {px[0], px[1], px[2]};
}

// How unlike the 17x17 pixels around pa in a are those around pb in b: the mean colour distance,
// at the best shift of a pixel either way (cells need not sit on whole pixels, units sway).
int Unlike(const engine::RgbaImage& a, glm::ivec2 pa, const engine::RgbaImage& b, glm::ivec2 pb) {
    int best = 255;
    for (int sy = -1; sy <= 1; ++sy)
        for (int sx = -1; sx <= 1; ++sx) {
            int sum = 0;
            for (int dy = -8; dy <= 8; ++dy)
                for (int dx = -8; dx <= 8; ++dx)
                    sum += Distance(At(a, pa + glm::ivec2(dx, dy)), At(b, pb + glm::ivec2(dx + sx, dy + sy)));
            best = std::min(best, sum / (17 * 17));
        }
    return best;
}

class GameWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(art::RegisterGameArt(), 0);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        app::RegisterGameScene();
        engine::SceneManager::LoadScene(app::kGameScene);
        Step(2);
    }
    void TearDown() override {
        XvfbWindowFixture::TearDown();
        GameEvent::ClearDelegates();
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    void Step(int frames) {
        for (int i = 0; i < frames; ++i) {
            ASSERT_TRUE(window_->PumpEvents());
            engine::Engine::Step(kDt);
        }
    }
    engine::RgbaImage Shot() {
        const std::filesystem::path file = dir / "shot.png";
        window_->Screenshot(file.string());
        Step(1);
        auto image = engine::LoadImage(file);
        EXPECT_TRUE(image) << "no screenshot";
        return image ? *image : engine::RgbaImage{};
    }
    // Window pixels from the top-left of a world point.
    glm::ivec2 Pixel(const glm::vec3& world) const {
        const glm::vec3 s = engine::Camera::main()->WorldToScreenPoint(world);
        return {static_cast<int>(s.x), kHeight - 1 - static_cast<int>(s.y)};
    }
    void Push(Uint32 type, const glm::vec3& world) {
        const glm::ivec2 p = Pixel(world);
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = p.x;
            e.motion.y = p.y;
            e.motion.state = SDL_BUTTON_LMASK;
        } else {
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
        }
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-gamewindow-" + std::to_string(getpid()));
};

TEST_F(GameWindowTest, AHeroDraggedToAFreeCellLightsItAndIsDrawnThere) {
    GameManager* manager = GameManager::Instance();
    ASSERT_NE(manager, nullptr) << "the scene has no battle controller";
    ASSERT_NE(manager->map.get(), nullptr) << "the profile's level was not opened";
    Slot* from = nullptr;
    Slot* to = nullptr;
    // The front row of the player's side: the bottom bar of the screen lies over the rear row.
    for (const auto& ref : Slot::allPlayerSlots) {
        Slot* s = ref.get();
        if (!s) continue;
        Slot*& pick = s->content() ? from : to;
        if (!pick || s->position().y > pick->position().y) pick = s;
    }
    ASSERT_TRUE(from && to) << "a fresh profile has a hero and a free cell";
    MainCharacter* hero = from->content();
    const glm::vec3 a = from->transform()->position(), b = to->transform()->position();
    // The hero's body stands above its cell's centre; the highlight's rim runs along the cell's edge.
    const glm::vec3 body(0.0f, 0.4f, 0.0f);
    const glm::vec3 rim(0.0f, -0.44f * BoardTemplates::kCellSize.y, 0.0f);

    const engine::RgbaImage before = Shot();
    ASSERT_EQ(before.width, kWidth);
    ASSERT_EQ(before.height, kHeight);

    Push(SDL_MOUSEBUTTONDOWN, a);
    Step(1);
    Push(SDL_MOUSEMOTION, (a + b) * 0.5f);
    Step(1);
    Push(SDL_MOUSEMOTION, b);
    Step(2);
    ASSERT_TRUE(manager->drag.dragging);
    EXPECT_TRUE(to->highlight->activeSelf());
    EXPECT_NEAR(hero->transform()->position().x, b.x, 0.05f) << "the hero follows the pointer";
    const engine::RgbaImage held = Shot();
    const Rgb glow(255, 242, 115);
    auto closest = [&](const engine::RgbaImage& image, glm::ivec2 p) {
        int best = 255;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                best = std::min(best, Distance(At(image, p + glm::ivec2(dx, dy)), glow));
            }
        return best;
    };
    EXPECT_LE(closest(held, Pixel(b + rim)), 30) << "the cell under the pointer is lit";
    EXPECT_GT(closest(before, Pixel(b + rim)), 60) << "the free cell was unlit before";

    Push(SDL_MOUSEBUTTONUP, b);
    Step(2);
    EXPECT_FALSE(manager->drag.dragging);
    EXPECT_EQ(to->content(), hero);
    EXPECT_EQ(from->content(), nullptr);
    const engine::RgbaImage after = Shot();
    const int apart = Unlike(before, Pixel(a + body), before, Pixel(b + body));
    ASSERT_GT(apart, 10) << "the hero is not told apart from an empty cell";
    EXPECT_LT(Unlike(after, Pixel(b + body), before, Pixel(a + body)) * 2, apart)
        << "the hero is drawn at its new cell";
    EXPECT_LT(Unlike(after, Pixel(a + body), before, Pixel(b + body)) * 2, apart)
        << "its old cell shows empty";
    EXPECT_GT(closest(after, Pixel(b + rim)), 60) << "the highlight is gone after the drop";
}

}  // namespace
