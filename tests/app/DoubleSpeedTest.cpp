// The double-speed toggle of the game screen in the loaded game scene: locked behind a rewarded
// video at first, switching freely once unlocked, and back to normal speed at a level's end and at
// every scene load.
#include <string>

#include "data/DateTime.h"
#include "data/TimeSchedule.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "screens/BtnSpeedTimer.h"
#include "screens/PopupNotice.h"
#include "tests/app/GameSceneAppFixture.h"

namespace app_test {
namespace {

class DoubleSpeedTest : public GameSceneAppTest {
protected:
    // Looked up through the screen at each call, so no reference is kept across a scene load.
    engine::Toggle& Toggle() const { return *screen->btn_x2_Speed; }
    std::string Label() const { return screen->txtSpeed->text(); }
    bool AdsIconShown() const { return screen->iconSpeedAds->activeSelf(); }
    int NoticesOpen() const {
        int n = 0;
        for (const auto* p : popups->GetOpeningPopups())
            if (p->popupID == PopupID::PopupNotice) ++n;
        return n;
    }
    // Starts the battle the way a player does. The assertion returns only from Play, so a test
    // goes on after a failed start, with the failure recorded.
    void Play() {
        screen->btnPlay->onClick.Invoke();
        Frames(2, kDt);
        ASSERT_EQ(manager->state(), GameState::Playing);
    }
};

TEST_F(DoubleSpeedTest, EverySceneLoadStartsAtNormalSpeedWithTheToggleHiddenAndOff) {
    // A battle left at double speed, then a direct reload.
    GameScene::timeScale = 2.0f;
    // The load has to undo the 2.0 set above; that value is static and would otherwise carry over
    // into the new scene.
    LoadGameScene();
    EXPECT_EQ(GameScene::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(Toggle().gameObject()->activeSelf()) << "hidden until Play";
    EXPECT_FALSE(Toggle().isOn());
    EXPECT_EQ(Label(), "x2");
    EXPECT_EQ(screen->btnSpeedIcon->sprite(), "x2_Speed_off");
    EXPECT_TRUE(AdsIconShown()) << "locked at first";
    Play();
    EXPECT_TRUE(Toggle().gameObject()->activeInHierarchy());
}

// The label names the speed the next tap would give, not the current one: "x1" while the game runs
// at 2, "x2" while it runs at 1.
struct VideoCase {
    const char* name;
    const char* show;  // how the video ends; "" for no video at all
    float speed;
    const char* label;
    bool unlocked;
    int notices;
};

class LockedTapTest : public DoubleSpeedTest, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(LockedTapTest, ALockedTapAsksForAVideo) {
    const VideoCase& c = GetParam();
    UseVideos(c.show);
    LoadGameScene();
    Play();
    Toggle().SetIsOn(true);
    WatchVideo();
    EXPECT_EQ(GameScene::timeScale, c.speed);
    // The engine's own scale is compared only while no notice is open. The skipped and the missing
    // video each open one, so in those cases GameScene::timeScale alone tells the chosen speed.
    if (NoticesOpen() == 0) {
        EXPECT_EQ(engine::Time::timeScale(), c.speed);
    }
    EXPECT_EQ(Label(), c.label);
    EXPECT_EQ(User::Instance().UnlockX2Speed(), c.unlocked);
    EXPECT_EQ(AdsIconShown(), !c.unlocked);
    EXPECT_EQ(Toggle().isOn(), c.unlocked) << "a failed video turns the toggle back off";
    EXPECT_EQ(NoticesOpen(), c.notices);
    // After a failed video the toggle goes back off, and that change must not count as another
    // tap.
    EXPECT_FALSE(MyGame::AdsManager::Instance()->hasPendingReward()) << "no second video is asked for";
    if (c.unlocked) {
        EXPECT_EQ(screen->btnSpeedIcon->sprite(), "x2_Speed_on");
        EXPECT_FALSE(screen->speedTimer->resetTimeText->text().empty()) << "the unlock counts down";
    }
}

// The names become part of the test names, so they may hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(Videos, LockedTapTest,
                         ::testing::Values(VideoCase{"Watched", "complete", 2.0f, "x1", true, 0},
                                           VideoCase{"Skipped", "skip", 1.0f, "x2", false, 1},
                                           VideoCase{"NoVideo", "", 1.0f, "x2", false, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DoubleSpeedTest, OnceUnlockedTapsSwitchAtOnceAndTheLevelsEndResetsTheSpeed) {
    UseVideos("complete");
    LoadGameScene();
    Play();
    Toggle().SetIsOn(true);
    WatchVideo();
    ASSERT_TRUE(User::Instance().UnlockX2Speed());
    // No video in between: the switch is immediate.
    Toggle().SetIsOn(false);
    EXPECT_EQ(GameScene::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(Label(), "x2");
    EXPECT_EQ(screen->btnSpeedIcon->sprite(), "x2_Speed_off");
    // No WatchVideo follows this tap: the checks below need the speed to change within the call
    // itself.
    Toggle().SetIsOn(true);
    EXPECT_EQ(GameScene::timeScale, 2.0f);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
    EXPECT_EQ(Label(), "x1");
    EXPECT_FALSE(MyGame::AdsManager::Instance()->hasPendingReward());

    // No frame is stepped before the checks, so the reset has to happen inside SetState and not in
    // a later update.
    manager->SetState(GameState::Lose);
    EXPECT_EQ(GameScene::timeScale, 1.0f);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(DoubleSpeedTest, AnUnlockRunningOutDuringABattleLocksOnlyOnceTheBattleIsOver) {
    DateTime now = DateTime::FromCivil(2026, 3, 2, 10);
    // The clock reads `now` by reference, so assigning to the variable moves the game's time
    // without waiting.
    TimeSchedule::SetClock([&now] { return now; });
    UseVideos("complete");
    LoadGameScene();
    Play();
    Toggle().SetIsOn(true);
    WatchVideo();
    ASSERT_TRUE(User::Instance().UnlockX2Speed());
    Frames(1, kDt);
    // The unlock lasts 15 * 60 = 900 s. The expected text comes from the game's own formatter, so
    // this pins the time left and not the format.
    EXPECT_EQ(screen->speedTimer->resetTimeText->text(), TimeSchedule::GetStringTime(15 * 60));

    // 901 s after the start, one second past the end: the clock goes from 10:00:00 to 10:15:01.
    now = now.AddSeconds(15 * 60 + 1);
    Frames(2, kDt);
    EXPECT_EQ(screen->speedTimer->resetTimeText->text(), "");
    // The countdown text is already empty here, yet the unlock stays, because the state is still
    // Playing.
    EXPECT_TRUE(User::Instance().UnlockX2Speed()) << "the battle goes on at the chosen speed";
    EXPECT_FALSE(AdsIconShown());
    EXPECT_EQ(GameScene::timeScale, 2.0f);

    manager->SetState(GameState::Lose);
    // The lock is looked for only after two frames, whereas the speed reset in the test above is
    // expected at once.
    Frames(2, kDt);
    EXPECT_FALSE(User::Instance().UnlockX2Speed());
    EXPECT_TRUE(AdsIconShown());
}

TEST_F(DoubleSpeedTest, AnUnlockWhoseTimerHasRunOutLapsesBeforeTheNextBattle) {
    // The flag without a timer stands for an unlock that ran out earlier. No battle is under way
    // to keep it alive, so it must be gone once the scene is loaded, before Play is pressed.
    User::Instance().SetUnlockX2Speed(true);  // no timer runs
    LoadGameScene();
    EXPECT_FALSE(User::Instance().UnlockX2Speed());
    EXPECT_TRUE(AdsIconShown());
}

}  // namespace
}  // namespace app_test
