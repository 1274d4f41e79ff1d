#pragma once
// The game scene as the executable loads it, headless and without the splash before it: a fresh
// data folder, the generated art and sounds, and optionally a simulated ad network ("ads.json")
// whose rewarded videos end as scripted. Time is stepped by hand at 60 frames a second.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/GameManager.h"
#include "data/TimeSchedule.h"
#include "data/TutID.h"
#include "data/User.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/PopupManager.h"
#include "services/AdsManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace app_test {

class GameSceneAppTest : public EngineTest {
protected:
    static constexpr double kDt = 1.0 / 60.0;

    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(540, 1170);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        audio = &engine::Audio::UseNullBackend();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = std::filesystem::temp_directory_path() /
              ("rowfall-gameapp-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
        GameManager::isPlayLevelBonus = false;
        GameScene::timeScale = 1.0f;
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        app::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        User::ResetInstance();
        GameScene::timeScale = 1.0f;
        TimeSchedule::SetClock({});
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    // Rewarded videos that load within a frame, show for a second and end as `show` says
    // ("complete", "skip", "fail"); none at all when show is empty.
    void UseVideos(const std::string& show) const {
        const nlohmann::json format = {{"load_latency", 0.1}, {"show_duration", 1.0}};
        nlohmann::json network = {
            {"init_latency", 0.0},
            {"interstitial", format},
            {"rewarded_video", format},
            {"banner", format},
            {"app_open", {{"fill_rate", 0.0}, {"load_latency", 0.1}, {"show_duration", 1.0}}}};
        if (show.empty())
            network["rewarded_video"]["fill_rate"] = 0.0;
        else
            network["rewarded_video"]["script_shows"] = {show};
        std::ofstream(dir / "ads.json") << network.dump();
    }

    // The scene loaded and past its first frames.
    void LoadGameScene(bool tutorialDone = true) {
        if (tutorialDone) User::Instance().SetCompletedTutID(TutID::Level1);
        engine::SceneManager::LoadScene(app::kGameScene);
        Frames(30, kDt);
        screen = GameScene::main();
        manager = GameManager::Instance();
        popups = PopupManager::Instance();
        ASSERT_TRUE(screen && manager && popups);
    }
    // Until a video on screen has ended and its outcome reached the caller.
    static void WatchVideo() { Frames(120, kDt); }

    std::filesystem::path dir;
    engine::NullAudioBackend* audio = nullptr;
    GameScene* screen = nullptr;
    GameManager* manager = nullptr;
    PopupManager* popups = nullptr;

private:
    std::shared_ptr<engine::NullRenderBackend> render_;
};

}  // namespace app_test
