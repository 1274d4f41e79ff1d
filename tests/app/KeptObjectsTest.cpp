// The services on the objects start-up keeps: made once, still there after the next load and still
// hearing the profile (a load clears the hub), analytics set up on its first frame with the remote
// fetch it starts, and the hooks the services call into the game (the time scale an ad hands back, the notice
// of a refused price).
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
#include "data/User.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdMediation.h"
#include "engine/ui/Text.h"
#include "framework/GameEvent.h"
#include "screens/GameScene.h"
#include "screens/PopupManager.h"
#include "screens/PopupNotice.h"
#include "services/AdsManager.h"
#include "services/BuyManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemote.h"
#include "tests/engine/core/EngineFixture.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

// Each test starts in the game scene, loaded directly on null render and audio back ends, with a
// data folder that holds only a fresh ads.json.
class KeptObjectsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(540, 1170);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        engine::Audio::UseNullBackend();
        // Tests of one process share this path, so what an earlier one left is cleared before the
        // preferences are reloaded from it.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        FirebaseRemote::ResetInstance();
        // A banner that fills at once; no app-open ad.
        std::ofstream(dir / "ads.json") << nlohmann::json{
            {"init_latency", 0.0},
            {"banner", {{"load_latency", 0.01}}},
            {"app_open", {{"fill_rate", 0.0}}}}.dump();
        // Art, sounds and scenes are registered before the load, which needs them to build the
        // game scene.
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        app::RegisterScenes();
        engine::SceneManager::LoadScene(app::kGameScene);
        // The tests read the services and the screen straight away, so the load and the first
        // updates have to be over by the end of set-up.
        Frames(3, kDt);
    }
    void TearDown() override {
        EngineTest::TearDown();
        // The engine is torn down while its back end is still set. The statics reset from here on
        // outlive a test and would carry over into the next, such as a time scale left at 2.
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        GameScene::timeScale = 1.0f;
        FirebaseRemote::ResetInstance();
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
    }

    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("rowfall-kept-" + std::to_string(getpid()));

private:
    std::shared_ptr<engine::NullRenderBackend> render_;
};

TEST_F(KeptObjectsTest, TheServicesAreMadeOnceAndOutliveTheNextLoad) {
    // These addresses are kept to compare with the ones found after the second load.
    FirebaseManager* analytics = FirebaseManager::Instance();
    MyGame::AdsManager* ads = MyGame::AdsManager::Instance();
    BuyManager* buy = BuyManager::Instance();
    ASSERT_TRUE(analytics && ads && buy);
    EXPECT_TRUE(ads->isInit()) << "loaded without the splash, the scene initialises the ad manager";
    EXPECT_TRUE(FirebaseManager::initialised()) << "analytics sets itself up on its first frames";
    // Waiting first keeps the check below from depending on how quickly the fetch ends.
    FirebaseRemote::Instance().source().WaitForFetch();
    EXPECT_TRUE(FirebaseRemote::Instance().FetchDone) << "set-up starts this launch's fetch";

    // Twenty frames are a third of a second, well past the banner's load latency of 0.01 s.
    Frames(20, kDt);
    ASSERT_TRUE(engine::AdMediation::Get().bannerDisplayed());

    engine::SceneManager::LoadScene(app::kGameScene);
    Frames(3, kDt);
    EXPECT_EQ(FirebaseManager::Instance(), analytics);
    EXPECT_EQ(MyGame::AdsManager::Instance(), ads);
    EXPECT_EQ(BuyManager::Instance(), buy);
    // The consent is changed only now, so it reaches analytics only if its subscription survived
    // the load or was renewed; otherwise the level_start below would not be recorded.
    User::Instance().Set(ItemID::IronSource_Consent, 1);
    FirebaseManager::level_start(4);
    ASSERT_NE(analytics->service(), nullptr);
    EXPECT_EQ(analytics->service()->events("level_start").size(), 1u)
        << "a consent given after a load still switches collection on";
    // The banner was up before the load, and no frame runs between this change and the check, so
    // it has to be hidden by the change itself.
    User::Instance().Set(ItemID::RemoveAds, 1);
    EXPECT_FALSE(engine::AdMediation::Get().bannerDisplayed())
        << "removing ads after a load hides the banner";
}

TEST_F(KeptObjectsTest, AnAdHandsBackTheChosenSpeedOrZeroUnderAPausingPopup) {
    // No ad is played here: the hook is called directly, once it is known to be set.
    ASSERT_TRUE(MyGame::AdsManager::resumeTimeScale);
    GameScene::timeScale = 2.0f;
    EXPECT_FLOAT_EQ(MyGame::AdsManager::resumeTimeScale(), 2.0f);
    GameScene* screen = GameScene::main();
    ASSERT_NE(screen, nullptr);
    screen->OnPause();
    Frames(2, kDt);
    ASSERT_TRUE(PopupManager::Instance()->IsPopupActive(PopupID::PopupSetting));
    // The chosen speed is still 2, but an ad ending under the open settings popup must not set the
    // game moving again.
    EXPECT_FLOAT_EQ(MyGame::AdsManager::resumeTimeScale(), 0.0f);
    PopupManager::Instance()->CloseCurrentPopup();
    // One second lets the popup finish closing. Getting 2 back shows that the pause did not
    // overwrite the player's choice.
    Frames(60, kDt);
    EXPECT_FLOAT_EQ(MyGame::AdsManager::resumeTimeScale(), 2.0f);
}

TEST_F(KeptObjectsTest, ARefusedPriceOpensTheNoticePopup) {
    ASSERT_TRUE(BuyManager::showNotice);
    // Called directly, without a purchase. The double space in the text has to reach the popup
    // unchanged.
    BuyManager::showNotice("Notice", "Insufficient  Gold !");
    Frames(2, kDt);
    PopupManager* popups = PopupManager::Instance();
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    auto* notice = popups->GetPopup<PopupNotice>(PopupID::PopupNotice);
    EXPECT_EQ(notice->txtTitle->text(), "Notice");
    EXPECT_EQ(notice->txtContent->text(), "Insufficient  Gold !");
}

}  // namespace
