// The executable's scenes headless, from a fresh data folder: the splash asks for consent, an
// answer lets start-up load the game scene through the loader, and the game scene stands with its
// screen, board and popups wired together, the screen starting before the battle controller.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AutoPlayer.h"
#include "app/PopupHost.h"
#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/GameManager.h"
#include "data/User.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/Loader.h"
#include "screens/PopupGDPR.h"
#include "screens/PopupManager.h"
#include "screens/SplashScene.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

class ScenesTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(540, 1170);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        engine::Audio::UseNullBackend();
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        app::RegisterScenes();
    }
    void TearDown() override {
        EngineTest::TearDown();
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }
    static std::string Active() { return engine::SceneManager::GetActiveScene()->name(); }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-scenes-" + std::to_string(getpid()));

private:
    std::shared_ptr<engine::NullRenderBackend> render_;
};

TEST_F(ScenesTest, AFreshStartAsksForConsentThenOpensTheGameScene) {
    engine::SceneManager::LoadScene(app::kSplashScene);
    Frames(120, kDt);
    ASSERT_EQ(Active(), app::kSplashScene);
    auto* splash = dynamic_cast<SplashScene*>(Tovane::Core::BaseScene::Instance());
    ASSERT_NE(splash, nullptr);
    EXPECT_FALSE(splash->closedGDPR);
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(popups && popups->IsPopupActive(PopupID::PopupGDPR)) << "the consent popup shows and waits";
    Tovane::Core::Loader* loader = Tovane::Core::Loader::Instance();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->splashBG->alpha(), 1.0f) << "the splash cover is up while start-up runs";

    popups->GetPopup<PopupGDPR>(PopupID::PopupGDPR)->btnAgree->onClick.Invoke();
    // The close animation, the remaining steps, the app-open wait of 6 s, the load and the fades.
    Frames(60 * 10, kDt);
    ASSERT_EQ(Active(), app::kGameScene);
    const User& user = User::Instance();
    EXPECT_EQ(user[ItemID::IronSource_Consent], 1);
    EXPECT_EQ(user[ItemID::ShowedGDPR], 1);
    EXPECT_EQ(user.SessionCount(), 0);
    EXPECT_EQ(Tovane::Core::Loader::Instance(), loader) << "the loader is kept across the load";
    EXPECT_FALSE(loader->gameObject()->activeSelf()) << "its cover has faded out";

    GameScene* screen = GameScene::main();
    GameManager* manager = GameManager::Instance();
    ASSERT_TRUE(screen && manager);
    EXPECT_EQ(manager->screen, screen);
    EXPECT_NE(dynamic_cast<app::PopupHost*>(manager->popups), nullptr);
    EXPECT_LT(screen->executionOrder(), manager->executionOrder()) << "the screen starts first";
    EXPECT_EQ(manager->state(), GameState::Prepare);
    EXPECT_EQ(screen->meeleGold, 288);
    EXPECT_EQ(Tovane::Core::BaseScene::currentSceneName, SceneName::GameScene);
}

// The scripted player in the game scene itself, through a normal level and a bonus level (whose
// battle only a merge line starts) to the wheel, which it leaves with the plain reward.
TEST_F(ScenesTest, TheScriptedPlayerGetsThroughANormalAndABonusLevel) {
    for (const bool bonus : {false, true}) {
        SCOPED_TRACE(bonus ? "bonus level" : "normal level");
        // A world of its own: the last case's wheel still loads its next level.
        engine::Engine::Reset();
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        app::RegisterScenes();
        User::ResetInstance();
        User::Instance().Init();
        User::Instance().Set(ItemID::PlayingLevel, 4);  // the first level with a bonus level
        GameManager::isPlayLevelBonus = bonus;
        engine::SceneManager::LoadScene(app::kGameScene);
        Frames(2, kDt);  // the load, then the scene's first frame
        ASSERT_NE(GameManager::Instance(), nullptr);
        EXPECT_EQ(GameManager::Instance()->isLevelBonus, bonus);

        std::FILE* out = std::tmpfile();
        ASSERT_NE(out, nullptr);
        app::AutoPlayer player(1, out);
        for (int frame = 0; frame < 60 * 120 && !player.finished() && !player.stuck(); ++frame) {
            player.Tick();
            engine::Engine::Step(kDt);
        }
        EXPECT_TRUE(player.finished());
        // Level index 4 is also where the catalogue opens by itself; the player closed it.
        EXPECT_TRUE(User::Instance().IsOpenPopupCard());
        std::rewind(out);
        char line[128] = {};
        ASSERT_NE(std::fgets(line, sizeof line, out), nullptr);
        std::fclose(out);
        EXPECT_EQ(std::string(line).rfind("level 5 ", 0), 0u) << line;
    }
}

}  // namespace
