/*
 * Builds a small headless world for tests of the wheel and its fly effect. SetUp installs the
 * global backends and scripted input and starts the profile in an empty folder; MakeWorld then
 * creates the scene objects, so a test calls it before touching popups or service. From there the
 * test advances time with Frames or Seconds and reads the result through Blocked, Plays and
 * Sounding. TearDown unhooks the shared engine state again before the next test.
 */
#pragma once
// The game scene's pieces the fly effect and the wheel need, without the game screen: the pooling
// content manager with their templates, an audio manager on the null backend ("LuckySpin" loops
// "luckyspin", "Coin" plays "coin"), the popup canvas with its manager, the fly-effect service,
// and the profile in a folder of the test's own. Time is stepped by hand at 20 frames a second.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "data/User.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioAssistant.h"
#include "framework/ContentPoolable.h"
#include "framework/GameEvent.h"
#include "screens/FxClaimItem.h"
#include "screens/FxClaimTemplates.h"
#include "screens/PopupManager.h"
#include "screens/PopupSpinTemplate.h"
#include "screens/UiKit.h"
#include "tests/engine/core/EngineFixture.h"

class WheelTest : public EngineTest {
protected:
    static constexpr double kDt = 0.05;

    void SetUp() override {
        EngineTest::SetUp();
        // A fixed seed makes draws from engine::Random repeat from run to run.
        engine::Random::InitState(7);
        engine::Screen::SetResolution(1080, 1920);
        engine::Input::SetSource(&input);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        audio = &engine::Audio::UseNullBackend();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        // Parameterised tests carry a slash in their names, as in Suite/Case/0, which would turn
        // the folder name into nested paths.
        for (char& c : name)
            if (c == '/') c = '-';
        // The process id keeps test processes that run side by side out of each other's folders.
        dir_ = std::filesystem::temp_directory_path() /
               ("rowfall-wheel-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        // The path is set before the prefs reload and the profile reset, so both start from the
        // empty folder and not from what an earlier test left in memory.
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
    }
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        // The base teardown runs while the render backend is still installed, and the profile is
        // dropped before its path is cleared and the files are deleted.
        EngineTest::TearDown();
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }

    // Everything above, started. The wheel's template is among the popups, with any extra ones.
    void MakeWorld(const std::vector<engine::GameObject*>& extra = {}) {
        std::vector<engine::GameObject*> fx = FxClaimTemplates::CreateAll();
        std::vector<Kestor::GameCore::Content::Item> items;
        for (engine::GameObject* t : extra) items.emplace_back(t);
        for (engine::GameObject* t : fx) items.emplace_back(t);
        for (engine::GameObject* t : PopupSpinTemplate::EffectTemplates()) items.emplace_back(t);
        items.emplace_back(PopupSpinTemplate::Create());
        // The item list is moved away here, but fx keeps its own pointers, so fx[0] can still be
        // used for the service below.
        engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::ContentPoolable>(
            std::move(items));
        auto* sound = engine::GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
        for (const char* s : {"LuckySpin", "Coin", "Popup", "BtnClick"}) {
            std::string clip = s;
            // The clip is the sound's name in lower case: LuckySpin gets luckyspin, which is the
            // spelling Plays and Sounding have to be asked for.
            for (char& c : clip) c = static_cast<char>(std::tolower(c));
            sound->sounds.push_back({s, "", "", {std::make_shared<engine::AudioClip>(clip, 0.5f)}, 0});
        }
        sound->Init();
        engine::Canvas* canvas = UiKit::ScreenCanvas("PopupCanvas", 20);
        auto* managerGo = engine::GameObject::Create<engine::RectTransform>("Popups", canvas->transform());
        UiKit::Stretch(engine::RectTransform::Of(managerGo->transform()));
        popups = managerGo->AddComponent<PopupManager>();
        popups->canvas = canvas;
        service = FxClaimTemplates::CreateService(fx[0]);
        Frames(1);
    }

    // Seconds below adds 0.5 before its cast to round to the nearest frame: 1.0 s gives 20.5 and
    // so 20 frames, and a quotient just under a whole number doesn't lose a frame.
    static void Frames(int n) { EngineTest::Frames(n, kDt); }
    // Frames until `seconds` of real time have passed.
    static void Seconds(double seconds) { Frames(static_cast<int>(seconds / kDt + 0.5)); }
    bool Blocked() const { return service->lockUI->activeSelf(); }
    int Plays(const std::string& clip) const { return audio->PlayCount(clip); }
    // Counts the entries playing at this moment, so a stopped loop drops out here, whereas Plays
    // reads the backend's play count.
    int Sounding(const std::string& clip) const {
        int n = 0;
        for (const auto& r : audio->Playing())
            if (r.clip == clip) ++n;
        return n;
    }

    engine::ScriptedInput input;
    // Borrowed pointers: audio is set in SetUp, while popups and service stay null until
    // MakeWorld.
    engine::NullAudioBackend* audio = nullptr;
    PopupManager* popups = nullptr;
    FxClaimItem* service = nullptr;

protected:
    std::shared_ptr<engine::NullRenderBackend> render_;

private:
    std::filesystem::path dir_;
};
