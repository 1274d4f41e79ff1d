// A rewarded video of the game in a window on a private Xvfb: with a network configured in the data
// folder, the video covers the game with its panel until its close button is pressed, and a video
// closed early pays nothing. Skipped without Xvfb.
#include <gtest/gtest.h>

#include <SDL.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Scenes.h"
#include "art/GameArt.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AdScreen.h"
#include "engine/window/Screenshot.h"
#include "framework/GameEvent.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"
#include "tests/engine/window/XvfbWindowFixture.h"

namespace {

constexpr int kWidth = 270, kHeight = 585;  // half a phone
constexpr double kDt = 1.0 / 60.0;

using Rgb = glm::ivec3;

class AdWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        // The base setup is called by name here, and the window is then opened at this test's own
        // size.
        EngineTest::SetUp();
        OpenWindow(kWidth, kHeight);
        // A skip or fatal failure inside OpenWindow returns only from OpenWindow, so SetUp has to
        // stop by itself.
        if (IsSkipped() || HasFatalFailure()) return;
        ASSERT_GT(art::RegisterGameArt(), 0);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        // The preferences and both singletons are renewed after the path changes and before the
        // scene loads, so the scene does not start on state held from an earlier test.
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        FirebaseRemote::ResetInstance();
        const nlohmann::json video = {{"load_latency", 0.1}, {"show_duration", 30.0}};
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before the scene loads. The video loads in 0.1 s, about 6 frames, well within
        // the 30 frames stepped below. The zero fill rate keeps an app-open ad from covering the
        // game.
        std::ofstream(dir / "ads.json") << nlohmann::json{
            {"init_latency", 0.0},
            {"rewarded_video", video},
            {"app_open", {{"fill_rate", 0.0}}}}.dump();
        app::RegisterGameScene();
        engine::SceneManager::LoadScene(app::kGameScene);
        Step(30);
    }
    void TearDown() override {
        XvfbWindowFixture::TearDown();
        GameEvent::ClearDelegates();
        FirebaseRemote::ResetInstance();
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        // The folder goes last, once the window is torn down and the data path no longer points
        // into it.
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
        // The picture is read back only after one more frame, so each shot also moves the game on
        // by 1/60 s.
        window_->Screenshot(file.string());
        Step(1);
        auto image = engine::LoadImage(file);
        EXPECT_TRUE(image) << "no screenshot";
        return image ? *image : engine::RgbaImage{};
    }
    static Rgb At(const engine::RgbaImage& image, glm::ivec2 p) {
        const auto px = image.At(p.x, p.y);
        return {px[0], px[1], px[2]};
    }
    // A rectangle of the ad screen (pixels from the bottom-left) as its centre in window pixels.
    static glm::ivec2 Centre(const glm::vec4& r) {
        // The ad screen counts y upwards and the window counts it downwards. A rectangle at (200,
        // 500) of 40 by 40 has its centre at (220, 520), which becomes (220, 584 - 520) = (220,
        // 64).
        return {static_cast<int>(r.x + r.z / 2), kHeight - 1 - static_cast<int>(r.y + r.w / 2)};
    }
    void Click(glm::ivec2 p) {
        // Press and release each get their own two frames, so they are not handled within a single
        // frame.
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
            e.button.clicks = 1;
            e.button.x = p.x;
            e.button.y = p.y;
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
            Step(2);
        }
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-adwindow-" + std::to_string(getpid()));
};

// The panel is near black (13, 13, 20); the game screen under it is not.
bool Dark(Rgb c) {
    // The brightest channel decides: the panel's 20 passes with some margin, while one channel of
    // 30 or more makes a pixel not dark.
    return std::max({c.x, c.y, c.z}) < 30;
}

TEST_F(AdWindowTest, AShownVideoCoversTheGameUntilItsCloseButtonIsPressed) {
    MyGame::AdsManager* ads = MyGame::AdsManager::Instance();
    ASSERT_NE(ads, nullptr);
    ASSERT_TRUE(engine::AdMediation::Get().IsRewardedVideoAvailable()) << "ads.json fills the video";
    const glm::ivec2 middle(kWidth / 2, kHeight / 3);
    // Without this check a spot that is dark in the game itself would pass for the panel later on.
    ASSERT_FALSE(Dark(At(Shot(), middle))) << "the game screen shows before the ad";

    // Counters rather than flags, so a callback that runs twice fails the test too.
    int paid = 0, failed = 0;
    ads->ShowVideoReward(
        AdLocation::ConQua, [&] { ++paid; }, [&] { ++failed; });
    Step(3);
    ASSERT_TRUE(engine::AdScreen::busy());
    const engine::RgbaImage during = Shot();
    EXPECT_TRUE(Dark(At(during, middle))) << "the panel covers the game";
    const Rgb close = At(during, Centre(engine::AdScreen::CloseButtonRect()));
    EXPECT_FALSE(Dark(close)) << "the close button is drawn on the panel";

    Click(Centre(engine::AdScreen::CloseButtonRect()));
    // From the request to the checks below about 13 frames pass, roughly 0.2 s of a 30 s video, so
    // the close is certainly an early one.
    Step(5);
    EXPECT_FALSE(engine::AdScreen::busy());
    EXPECT_FALSE(Dark(At(Shot(), middle))) << "the game shows again";
    EXPECT_EQ(paid, 0) << "closed long before its end";
    EXPECT_EQ(failed, 1);
}

}  // namespace
