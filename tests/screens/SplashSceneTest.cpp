// The start-up routine of the splash scene, frame by frame: the profile, the managers, the consent
// gate, the app-open wait, the tutorial mark, the day counters and the load of the game scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "data/DateTime.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "framework/Content.h"
#include "framework/Prefab.h"
#include "screens/Loader.h"
#include "screens/Popup.h"
#include "screens/PopupManager.h"
#include "screens/SplashScene.h"
#include "services/AdsManager.h"
#include "tests/data/ProfileFixture.h"

namespace {

// At this step sixty frames make one second, so the waits written below as 6 * 60 frames are six
// seconds.
constexpr double kDt = 1.0 / 60.0;
// Frames from the first to the load: steps 1 to 9 take a frame each, 9 to 12 share one.
constexpr int kFramesToLoad = 9;

// Launches the splash scene on a profile kept in files and steps it frame by frame. A test
// prepares the profile with Returning or leaves it fresh, calls Launch, and may call Relaunch to
// act out a killed app.
class SplashSceneTest : public fixtures::ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        // The clock reads the member at the time of each call, so a test moves the calendar by
        // assigning today, with no need to set the clock again.
        TimeSchedule::SetClock([this] { return today; });
        // The game scene is reduced to one object: the load can finish and be recognised by the
        // scene's name without building the game screen.
        engine::SceneManager::RegisterScene("GameScene", [] { engine::GameObject::Create("Level"); });
    }
    void TearDown() override {
        // The clock's lambda holds this fixture's address, so it must be dropped before the
        // fixture is destroyed.
        TimeSchedule::SetClock({});
        ProfileTest::TearDown();
    }

    // A launch: the splash scene as the app builds it, without its pictures. Without a consent
    // template the manager cannot make the popup.
    SplashScene* Launch(bool consentTemplate = true) {
        // The list of templates stays empty when no consent template is wanted; the content
        // manager is created either way, so the failing case differs from a normal launch in that
        // one template alone.
        std::vector<Kestor::GameCore::Content::Item> templates;
        if (consentTemplate)
            templates.emplace_back(Kestor::GameCore::Prefab::Create("PopupGDPR", [](engine::GameObject& go) {
                go.AddComponent<Tovane::Core::Popup>()->popupID = PopupID::PopupGDPR;
            }));
        engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::Content>(std::move(templates));
        engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        engine::GameObject::Create("Ads")->AddComponent<MyGame::AdsManager>();
        engine::GameObject::Create("TimeSchedule")->AddComponent<TimeSchedule>();
        engine::GameObject::Create("Loader")->AddComponent<Tovane::Core::Loader>();
        // The splash goes away when the game scene loads, so callers keep the returned pointer in
        // an engine::Ref, which then tests false instead of dangling.
        return engine::GameObject::Create("Splash")->AddComponent<SplashScene>();
    }
    // The next launch starts from the files alone.
    void Relaunch() {
        // The engine and the profile in memory are both dropped, while the saved files stay. The
        // game scene is registered again after the reset so that the next launch has a scene to
        // load.
        engine::Engine::Reset();
        User::ResetInstance();
        engine::SceneManager::RegisterScene("GameScene", [] { engine::GameObject::Create("Level"); });
    }
    // A profile that has given consent, with ads removed unless asked, after its first session.
    void Returning(bool adsRemoved = true, int sessionCount = 0) {
        // The values are set on a started profile, and the instance is then dropped so that the
        // next Launch has to read them back from the files. A sessionCount of -1 means that no
        // session has been counted; with 0 the next launch counts to 1.
        User& user = Started();
        user.SetSessionCount(sessionCount);
        user.Set(ItemID::ShowedGDPR, 1);
        user.Set(ItemID::RemoveAds, adsRemoved ? 1 : 0);
        User::ResetInstance();
    }
    // Hides the inherited helper so that calls in this class run at the fixed step above.
    static void Frames(int n) { EngineTest::Frames(n, kDt); }
    static std::string ActiveScene() { return engine::SceneManager::GetActiveScene()->name(); }
    // The steps done; a splash gone with the load of the game scene has done them all.
    static int Steps(const engine::Ref<SplashScene>& splash) {
        // An empty reference is read as finished only if the game scene is active. Otherwise the
        // result is -1, which equals no step count a test expects, so a splash that vanished early
        // is not taken for a completed start.
        if (splash) return splash->stepsDone;
        return ActiveScene() == "GameScene" ? 12 : -1;
    }
    static Tovane::Core::Popup* Consent() {
        PopupManager* popups = PopupManager::Instance();
        // A popup that exists but is not active counts as absent, so a non-null result means that
        // the player would see it.
        return popups && popups->IsPopupActive(PopupID::PopupGDPR) ? popups->GetPopup(PopupID::PopupGDPR)
                                                                   : nullptr;
    }

    DateTime today = DateTime::FromCivil(2027, 6, 1, 10);
};

TEST_F(SplashSceneTest, StartUpTakesOneStepAFrame) {
    // Consent given and ads removed leave nothing to wait for, so the steps follow the frames
    // directly.
    Returning();
    engine::Ref<SplashScene> splash = Launch();
    User& user = User::Instance();
    // In frame 5 the session count goes from 0 to 1 and the ads manager is initialised. Frame 9
    // jumps from 8 steps to 12, because the last steps share it.
    struct Case {
        int frame;
        int stepsDone;
        int sessionCount;
        bool adsInit;
    } cases[] = {
        {1, 1, 0, false}, {2, 2, 0, false}, {3, 3, 0, false}, {4, 4, 0, false}, {5, 5, 1, true},
        {6, 6, 1, true},  {7, 7, 1, true},  {8, 8, 1, true},  {9, 12, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("frame " + std::to_string(c.frame));
        Frames(1);
        EXPECT_EQ(Steps(splash), c.stepsDone);
        // The saved profile was read in the first frame: its count was 0 from the earlier start.
        EXPECT_EQ(user.SessionCount(), c.sessionCount);
        EXPECT_EQ(MyGame::AdsManager::Instance()->isInit(), c.adsInit);
        EXPECT_EQ(engine::Screen::sleepTimeout(), engine::SleepTimeout::NeverSleep);
        EXPECT_EQ(Tovane::Core::BaseScene::currentSceneName, SceneName::SplashScene);
        // All twelve steps are done by frame 9, yet the splash scene is still the active one; the
        // change of scene shows within the next three frames.
        EXPECT_NE(ActiveScene(), "GameScene");
    }
    Frames(3);
    EXPECT_EQ(ActiveScene(), "GameScene");
}

TEST_F(SplashSceneTest, AFreshProfileWaitsOnTheConsentPopupAndCountsTheSessionAfterIt) {
    engine::Ref<SplashScene> splash = Launch();
    Frames(600);  // ten seconds: the player takes their time
    Tovane::Core::Popup* consent = Consent();
    ASSERT_NE(consent, nullptr) << "the consent popup shows";
    // Step 5 is the one that counts the session and starts the ads, so a routine held at 4 has
    // done neither, however long the popup stays open.
    EXPECT_EQ(Steps(splash), 4);
    EXPECT_FALSE(splash->closedGDPR);
    User& user = User::Instance();
    EXPECT_EQ(user.SessionCount(), -1) << "no session counted before consent";
    EXPECT_EQ(user[ItemID::ShowedGDPR], 0);

    // The flag is set inside Close itself, before another frame runs; the routine then needs one
    // frame to go on to step 5.
    consent->Close();
    EXPECT_TRUE(splash->closedGDPR);
    Frames(1);
    EXPECT_EQ(Steps(splash), 5);
    EXPECT_EQ(user.SessionCount(), 0);
    EXPECT_EQ(user[ItemID::ShowedGDPR], 1);
    EXPECT_TRUE(MyGame::AdsManager::Instance()->isInit());

    // That is 365 frames: three for steps 6 to 8, 360 for the six-second wait, and two to spare.
    Frames(3 + 6 * 60 + 2);  // steps 6 to 8, the app-open wait of a profile with ads
    EXPECT_EQ(Steps(splash), 12);
    EXPECT_FALSE(user.IsCompletedTutID(TutID::Level1)) << "the first session still plays the tutorial";
    EXPECT_EQ(user[ItemID::day_of_year], today.DayOfYear());
    // The first day counts as 0; the number goes up when a launch falls on a different day.
    EXPECT_EQ(user[ItemID::days_playing], 0);
}

TEST_F(SplashSceneTest, AFirstStartKilledAtTheConsentPopupComesBackAsTheFirstSession) {
    Launch();
    Frames(30);
    ASSERT_NE(Consent(), nullptr);
    // The popup is left unanswered, so the files hold neither consent nor a counted session, and
    // the second launch has to start from -1 again.
    Relaunch();  // killed: nothing more runs
    engine::Ref<SplashScene> splash = Launch();
    Frames(10);
    ASSERT_NE(Consent(), nullptr) << "consent was never given, so it is asked again";
    Consent()->Close();
    // After consent this launch runs the same way as an uninterrupted first one, including the
    // six-second wait, with a few frames to spare.
    Frames(4 + 6 * 60 + 4);
    EXPECT_EQ(Steps(splash), 12);
    User& user = User::Instance();
    EXPECT_EQ(user.SessionCount(), 0);
    EXPECT_FALSE(user.IsCompletedTutID(TutID::Level1));
}

TEST_F(SplashSceneTest, LaterLaunchesMarkTheTutorialDoneOnceAndCountDays) {
    // The days played go up by one for a launch on a new day, not by the days that passed: from 2
    // June to 9 June the number goes from 1 to 2. The second launch on 1 June leaves it at 0.
    struct Launched {
        const char* what;
        DateTime day;
        int sessionCount;
        int daysPlaying;
    } launches[] = {
        {"the first launch", DateTime::FromCivil(2027, 6, 1, 9), 0, 0},
        {"the second on the same day", DateTime::FromCivil(2027, 6, 1, 21), 1, 0},
        {"a third the next day", DateTime::FromCivil(2027, 6, 2, 8), 2, 1},
        {"a fourth a week later", DateTime::FromCivil(2027, 6, 9, 8), 3, 2},
    };
    Returning(true, -1);  // consent given, no session counted yet
    for (const Launched& l : launches) {
        SCOPED_TRACE(l.what);
        Relaunch();
        today = l.day;
        engine::Ref<SplashScene> splash = Launch();
        // Returning removed the ads, so there is no wait and nine frames reach the last step.
        Frames(kFramesToLoad);
        ASSERT_EQ(Steps(splash), 12);
        const User& user = User::Instance();
        EXPECT_EQ(user.SessionCount(), l.sessionCount);
        // The tutorial is marked as done from the second session on, whether or not it was played.
        // The entries in the list are counted as well, because a second mark at a later launch
        // would not show in the yes-or-no answer.
        EXPECT_EQ(user.IsCompletedTutID(TutID::Level1), l.sessionCount > 0);
        EXPECT_EQ(std::count(user.userData.completedTutID.begin(), user.userData.completedTutID.end(),
                             static_cast<int>(TutID::Level1)),
                  l.sessionCount > 0 ? 1 : 0);
        EXPECT_EQ(user[ItemID::days_playing], l.daysPlaying);
        EXPECT_EQ(user[ItemID::day_of_year], l.day.DayOfYear());
    }
}

TEST_F(SplashSceneTest, TheAppOpenAdIsWaitedForOnlyWhileAdsMayShow) {
    struct Case {
        bool adsRemoved;
        int framesToLoad;
        bool logged;
    } cases[] = {{false, kFramesToLoad + 6 * 60, true}, {true, kFramesToLoad, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.adsRemoved ? "ads removed" : "ads");
        // The reset comes before the profile is written, so the second case does not inherit the
        // scene and managers of the first.
        Relaunch();
        Returning(c.adsRemoved);
        // The capture is made anew for each case, so the wait logged with ads cannot satisfy or
        // spoil the check of the case without them.
        engine::LogCapture log;
        engine::Ref<SplashScene> splash = Launch();
        // The two checks bracket the load. With ads, 369 frames are expected, so 367 must be too
        // few and 370 enough; without ads, 7 are too few and 10 enough.
        Frames(c.framesToLoad - 2);
        EXPECT_LT(Steps(splash), 12);
        Frames(3);
        EXPECT_EQ(Steps(splash), 12);
        EXPECT_EQ(log.Contains("[AOA] wait aoa 6"), c.logged);
    }
}

TEST_F(SplashSceneTest, AConsentPopupThatCannotBeMadeIsLoggedAndTakenAsDeclined) {
    engine::LogCapture log;
    engine::Ref<SplashScene> splash = Launch(/*consentTemplate=*/false);
    // No popup appears and no input is given; the 372 frames cover the steps and the wait for the
    // ad, as this profile still has ads.
    Frames(8 + 6 * 60 + 4);
    EXPECT_EQ(Steps(splash), 12) << "start-up goes on";
    EXPECT_TRUE(log.Contains("consent popup could not be shown"));
    User& user = User::Instance();
    EXPECT_EQ(user[ItemID::IronSource_Consent], 0);
    // Consent refused and consent asked are kept apart: the refusal lets this session go on and be
    // counted, while the unset mark brings the question back later.
    EXPECT_EQ(user[ItemID::ShowedGDPR], 0) << "asked again at the next start";
    EXPECT_EQ(user.SessionCount(), 0);
}

}  // namespace
