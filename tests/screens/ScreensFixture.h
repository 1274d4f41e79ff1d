#pragma once
// A portrait screen with a popup canvas, its manager and the content manager holding the popup
// templates a test names; a scripted pointer and Back key; an audio manager on the null backend
// whose plays are counted; the profile in a folder of the test's own.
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
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "framework/AudioAssistant.h"
#include "framework/Content.h"
#include "framework/GameEvent.h"
#include "screens/BaseScene.h"
#include "screens/PopupManager.h"
#include "screens/UiKit.h"
#include "tests/engine/core/EngineFixture.h"

// A scene controller of the game scene without the game screen: popups read its kept speed.
class TestGameScene : public Tovane::Core::BaseScene {
public:
    float kept = 1.0f;
    float KeptTimeScale() const override { return kept; }
    engine::Canvas* OverlayCanvas() const override { return overlay.get(); }
    engine::Ref<engine::Canvas> overlay;
};

class ScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Random::InitState(3);
        engine::Screen::SetResolution(1080, 1920);
        engine::Input::SetSource(&input);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        audio = &engine::Audio::UseNullBackend();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir_ = std::filesystem::temp_directory_path() /
               ("rowfall-screens-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        PopupManager::OnShowDone = {};
        PopupManager::OnCloseDoneEvent = {};
    }
    void TearDown() override {
        engine::Input::SetSource(nullptr);
        EngineTest::TearDown();
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        PopupManager::OnShowDone = {};
        PopupManager::OnCloseDoneEvent = {};
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }

    // The content manager with these templates, an audio manager ("Popup" plays "popup", "BtnClick"
    // plays "click") and the popup canvas with its manager, started.
    PopupManager* MakePopups(std::vector<engine::GameObject*> templates,
                             std::vector<PopupID> preCreated = {}) {
        std::vector<Kestor::GameCore::Content::Item> items;
        for (engine::GameObject* t : templates) items.emplace_back(t);
        engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::Content>(std::move(items));
        auto* sound = engine::GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
        sound->sounds.push_back({"Popup", "", "", {std::make_shared<engine::AudioClip>("popup", 0.1f)}, 0});
        sound->sounds.push_back(
            {"BtnClick", "", "", {std::make_shared<engine::AudioClip>("click", 0.05f)}, 0});
        sound->Init();
        canvas = UiKit::ScreenCanvas("PopupCanvas", 20);
        auto* managerGo = engine::GameObject::Create<engine::RectTransform>("Popups", canvas->transform());
        UiKit::Stretch(engine::RectTransform::Of(managerGo->transform()));
        PopupManager* manager = managerGo->AddComponent<PopupManager>();
        manager->canvas = canvas;
        manager->preInstantsPopups = std::move(preCreated);
        Frames(1);
        return manager;
    }
    // The scene controller of the game scene, started, keeping this speed.
    TestGameScene* MakeGameScene(float kept) {
        auto* go = engine::GameObject::Create("GameScene");
        auto* scene = go->AddComponent<TestGameScene>();
        scene->sceneName = SceneName::GameScene;
        scene->kept = kept;
        scene->overlay = UiKit::ScreenCanvas("Overlay", 10);
        Frames(1);
        return scene;
    }
    int Plays(const std::string& clip) const { return audio->PlayCount(clip); }
    void PressBack() {
        input.Back();
        Frames(1);
    }

    engine::ScriptedInput input;
    engine::NullAudioBackend* audio = nullptr;
    engine::Canvas* canvas = nullptr;

private:
    std::shared_ptr<engine::NullRenderBackend> render_;
    std::filesystem::path dir_;
};
