// The start in a window on a private Xvfb: a fresh data folder shows the consent popup over the
// splash cover, with the dim behind its panel, and a click on its Agree button goes on to the game
// scene. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/window/Screenshot.h"
#include "framework/GameEvent.h"
#include "screens/BaseScene.h"
#include "tests/engine/window/XvfbWindowFixture.h"

namespace {

// Runs start-up in a real window and judges it by pixels and by real mouse events instead of by
// calling handlers. SetUp opens the window, sets up an empty data folder and loads the splash
// scene. The test then steps frames, takes a screenshot, checks two of its points and clicks the
// button it found. Step must drive everything, since it both pumps the window's events and
// advances the engine. Reference turns layout positions into the window pixels that the screenshot
// and the clicks use.
constexpr int kWidth = 270, kHeight = 585;  // half a phone
constexpr double kDt = 1.0 / 60.0;

using Rgb = glm::ivec3;

// A point of the 1080 x 1920 reference (y up from the centre) in window pixels.
glm::ivec2 Reference(float x, float y) {
    // 270 / 1080 is 0.25, used for both axes. The point (0, -200) becomes x = 135 and y = 292.5 +
    // 50 = 342.5, cut to 342; y is subtracted because window rows count downwards.
    const float scale = static_cast<float>(kWidth) / 1080.0f;
    return {static_cast<int>(kWidth / 2.0f + x * scale), static_cast<int>(kHeight / 2.0f - y * scale)};
}

class StartWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        // A skip or a fatal failure inside OpenWindow only leaves that function, so it has to be
        // asked for here before anything needs the window.
        if (IsSkipped() || HasFatalFailure()) return;
        engine::Screen::SetResolution(kWidth, kHeight);
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        app::RegisterScenes();
        engine::SceneManager::LoadScene(app::kSplashScene);
    }
    // Also runs after a skip, when the folder was never made; remove_all accepts a missing path.
    void TearDown() override {
        XvfbWindowFixture::TearDown();
        GameEvent::ClearDelegates();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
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
        // The screenshot is only asked for above; a frame has to run before the file is read.
        Step(1);
        auto image = engine::LoadImage(file);
        EXPECT_TRUE(image) << "no screenshot";
        // An EXPECT and an empty image, because ASSERT cannot be used in a function that returns a
        // value.
        return image ? *image : engine::RgbaImage{};
    }
    static Rgb At(const engine::RgbaImage& image, glm::ivec2 p) {
        const auto px = image.At(p.x, p.y);
        return {px[0], px[1], px[2]};
    }
    void Click(glm::ivec2 p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
            // SDL returns 1 only when the event was queued; 0 means that a filter dropped it.
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            // Press and release are kept two frames apart, so the interface meets them in
            // different frames.
            Step(2);
        }
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-startwindow-" + std::to_string(getpid()));
};

TEST_F(StartWindowTest, TheConsentPopupShowsOverTheSplashAndItsAgreeButtonGoesOn) {
    Step(60);
    const engine::RgbaImage shot = Shot();
    ASSERT_EQ(shot.width, kWidth);
    const glm::ivec2 agree = Reference(0, -200);
    const Rgb button = At(shot, agree);
    // Green must lead red and blue by more than 30 each, which leaves room for shading: (60, 120,
    // 70) would pass.
    EXPECT_GT(button.y, button.x + 30) << "the Agree button is green where the popup puts it";
    EXPECT_GT(button.y, button.z + 30);
    const Rgb corner = At(shot, {4, 4});
    // The splash cover is (23, 26, 41); the dim darkens it to well under half.
    EXPECT_LT(std::max({corner.x, corner.y, corner.z}), 25) << "the dim covers the screen behind the panel";

    Click(agree);
    // 540 frames are 9 s, enough for the app-open wait of 6 s and the load after it.
    Step(60 * 9);
    EXPECT_EQ(engine::SceneManager::GetActiveScene()->name(), app::kGameScene);
    EXPECT_EQ(User::Instance()[ItemID::IronSource_Consent], 1);
}

}  // namespace
