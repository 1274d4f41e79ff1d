// The ad manager over the simulated network: interstitial pacing, rewarded videos that report one
// outcome, the pause around an ad, the banner and impression analytics.
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "framework/DataPersistent.h"
#include "services/FirebaseManager.h"
#include "tests/services/AdsFixture.h"
#include "tests/support/ParamName.h"

namespace {

using MyGame::AdsManager;

class AdsManagerTest : public fixtures::AdsTest {};

// Video is static and has to answer with or without a manager. The first pass runs with none in
// the scene, the second with one that found no ads.json.
TEST_F(AdsManagerTest, WithoutANetworkFileVideosFailOnceAndInterstitialsAreRefused) {
    for (const bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "manager in the scene" : "no manager");
        if (withManager) {
            ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
            ads->Init();
            Frames(10);
        }
        int paid = 0, failed = 0;
        AdsManager::Video(
            AdLocation::Spin, [&] { ++paid; }, [&] { ++failed; });
        // Read before any frame has run, so the failure must be reported inside the call itself.
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(failed, 1);
        // Absent callbacks are fine.
        AdsManager::Video(AdLocation::Spin, {}, {});
        Frames(10);
        // The total is still one after ten more frames: no late second outcome arrives.
        EXPECT_EQ(paid + failed, 1);
    }
    // Level 10 and 100 s since the last ad satisfy the level and cooldown rules even before a
    // remote fetch (level 3, 30 s), so only the missing network can cause the refusal.
    user->Set(ItemID::PlayingLevel, 10);
    ads->lastTimeShowAds = Clock() - 100;
    int shown = 0, refused = 0;
    EXPECT_FALSE(ads->TryToShowInterstitial(
        "spin_no_thank", [&] { ++shown; }, [&] { ++refused; }));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(ads->TryToShowInterstitial("Wave_2"));
}

// A network file that is no settings object is set aside once and counts as none: nothing fills
// (it used to configure the network with its defaults, where every ad fills).
TEST_F(AdsManagerTest, AnUnreadableNetworkFileIsSetAsideAndCountsAsNoNetwork) {
    // Three kinds of damage: JSON cut off in the middle, valid JSON that is an array instead of an
    // object, and a non-empty folder in the file's place.
    for (const char* damage : {"{\"rewarded_video\": ", "[1, 2]", "folder"}) {
        SCOPED_TRACE(damage);
        // Restarting the fixture gives each kind of damage a fresh data folder; otherwise the
        // .corrupt file of the previous round would satisfy the check below.
        TearDown();
        SetUp();
        const std::filesystem::path file = File("ads.json");
        if (std::string(damage) == "folder")
            std::filesystem::create_directories(file / "inside");
        else
            std::ofstream(file) << damage;
        // The capture has to exist before Init, because the file is read and the message logged
        // from there on.
        engine::LogCapture log;
        ads = engine::GameObject::Create("Ads")->AddComponent<AdsManager>();
        ads->Init();
        Frames(10);
        int paid = 0, failed = 0;
        AdsManager::Video(
            AdLocation::Spin, [&] { ++paid; }, [&] { ++failed; });
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(failed, 1);
        // Set aside means renamed: the content stays available under the new name, and the old
        // name is free again.
        EXPECT_TRUE(std::filesystem::exists(File("ads.json.corrupt")));
        EXPECT_FALSE(std::filesystem::exists(file));
        EXPECT_EQ(log.Count("ads.json is unusable"), 1u);
    }
}

TEST_F(AdsManagerTest, AdsAreAllowedUntilRemoved) {
    // Despite its name, IsSpamAds answers whether ads may be shown, so it is true for a player who
    // has not bought their removal.
    EXPECT_TRUE(AdsManager::IsSpamAds());
    user->Set(ItemID::RemoveAds, 1);
    EXPECT_FALSE(AdsManager::IsSpamAds());
}

// ---- Interstitial pacing ----

struct PacingCase {
    const char* name;
    bool fetched;          // the remote fetch is done: cooldown 10 s, first level 2
    int level;             // PlayingLevel
    double sinceLastAd;    // game-clock seconds since the last ad
    bool ready = true;     // the network has an interstitial
    bool removed = false;  // RemoveAds bought
    bool shows;
};
void PrintTo(const PacingCase& c, std::ostream* os) {
    *os << c.name;
}

class InterstitialPacingTest : public fixtures::AdsTest, public ::testing::WithParamInterface<PacingCase> {};

TEST_P(InterstitialPacingTest, ShowsOnlyWhenEveryRuleAllows) {
    const PacingCase& c = GetParam();
    // Set before the manager is created, so its first frames already take over the fetched
    // cooldown and level in place of the initial 30 s and level 3.
    if (c.fetched) FirebaseRemote::Instance().FetchDone = true;
    nlohmann::json network = QuickNetwork();
    if (!c.ready) network["interstitial"]["fill_rate"] = 0.0;
    Ads(network);
    EXPECT_EQ(ads->interCooldown, c.fetched ? 10.0f : 30.0f);
    EXPECT_EQ(ads->interFromLevel, c.fetched ? 2 : 3);
    user->Set(ItemID::PlayingLevel, c.level);
    if (c.removed) user->Set(ItemID::RemoveAds, 1);
    // Steps of 0.5 s keep the clock exact, so 10.0 s is exactly the cooldown.
    Frames(4, 0.5);
    // The last ad is placed relative to the current clock. The cooldown is inclusive: with a limit
    // of 10 s, 9.9 is refused and 10.0 shows.
    ads->lastTimeShowAds = Clock() - c.sinceLastAd;

    int shown = 0, failed = 0;
    const bool asked = ads->TryToShowInterstitial(
        "Wave_2", [&] { ++shown; }, [&] { ++failed; });
    // The return value, the showing flag and the failure callback must agree as soon as the call
    // returns. The failure count is read again after the ad's time to catch a second report.
    EXPECT_EQ(asked, c.shows);
    EXPECT_EQ(ads->isInterShowing, c.shows);
    EXPECT_EQ(failed, c.shows ? 0 : 1);
    WatchToTheEnd();
    EXPECT_EQ(shown, c.shows ? 1 : 0);
    EXPECT_EQ(failed, c.shows ? 0 : 1);
    EXPECT_FALSE(ads->isInterShowing);
}

// Each refused row breaks a single rule and meets the others. Level 1 is below the fetched minimum
// of 2, for example, while level 2 is refused before the fetch only because the minimum is still
// 3. The showing rows sit on the boundaries: level 2, exactly 10.0 s, and level 3 with exactly 30
// s.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialPacingTest,
    ::testing::Values(PacingCase{"ads on, level 1", true, 1, 100, true, false, false},
                      PacingCase{"level 2, 100 s", true, 2, 100, true, false, true},
                      PacingCase{"9.9 s", true, 2, 9.9, true, false, false},
                      PacingCase{"10.0 s", true, 2, 10.0, true, false, true},
                      PacingCase{"not ready", true, 5, 100, false, false, false},
                      PacingCase{"ads removed", true, 5, 100, true, true, false},
                      PacingCase{"before fetch level 2", false, 2, 100, true, false, false},
                      PacingCase{"before fetch 29.9 s", false, 3, 29.9, true, false, false},
                      PacingCase{"before fetch level 3, 30 s", false, 3, 30, true, false, true}),
    rowfall::test::ParamName());

TEST_F(AdsManagerTest, AnInterstitialPausesTheGameReportsItsPlacementAndCountsForTheCooldown) {
    FirebaseRemote::Instance().FetchDone = true;
    Ads(QuickNetwork());
    user->Set(ItemID::PlayingLevel, 4);
    // 20 s is beyond the fetched cooldown of 10 s, so the first request passes.
    ads->lastTimeShowAds = Clock() - 20;
    // Drops the calls logged during start-up, so the last entry below belongs to this ad.
    FirebaseManager::ClearCalls();
    ASSERT_TRUE(ads->TryToShowInterstitial("PopupCard"));
    Frames(2);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    ASSERT_FALSE(FirebaseManager::Calls().empty());
    EXPECT_EQ(FirebaseManager::Calls().back().event, "Interstitial_show");
    EXPECT_EQ(FirebaseManager::Calls().back().params["placement"], "PopupCard");
    EXPECT_EQ(FirebaseManager::Calls().back().params["level"], 4);
    WatchToTheEnd();
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    // The next one waits for the cooldown from the close.
    EXPECT_FALSE(ads->TryToShowInterstitial("Wave_3"));
}

TEST_F(AdsManagerTest, ARefusedRequestLeavesTheInterstitialOnScreenAlone) {
    FirebaseRemote::Instance().FetchDone = true;
    Ads(QuickNetwork());
    user->Set(ItemID::PlayingLevel, 4);
    ads->lastTimeShowAds = Clock() - 20;
    int firstShown = 0, firstFailed = 0, secondShown = 0, secondFailed = 0;
    // The second request comes while the first ad is up. It must fail through its own callback
    // without replacing the stored callbacks or the placement, or the first caller would never
    // hear of its ad.
    ASSERT_TRUE(ads->TryToShowInterstitial(
        "Wave_2", [&] { ++firstShown; }, [&] { ++firstFailed; }));
    Frames(2);
    EXPECT_FALSE(ads->TryToShowInterstitial(
        "spin_no_thank", [&] { ++secondShown; }, [&] { ++secondFailed; }));
    EXPECT_EQ(secondFailed, 1);
    EXPECT_TRUE(ads->isInterShowing);
    // Still the first placement; the refused spin_no_thank must not be recorded.
    EXPECT_EQ(ads->adLocation, "Wave_2");
    WatchToTheEnd();
    EXPECT_EQ(firstShown, 1);
    EXPECT_EQ(firstFailed, 0);
    EXPECT_EQ(secondShown, 0);
}

// ---- Rewarded videos ----

struct RewardCase {
    const char* name;
    const char* order;  // the network's reward order
    const char* show;   // the scripted show outcome; nullptr: no video available
    int success;
    int failure;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.name;
}

class RewardOrderTest : public fixtures::AdsTest, public ::testing::WithParamInterface<RewardCase> {};

// The network may deliver the reward before or after the close, so a close alone does not prove
// that the player skipped. Whatever the order, the caller gets one success or one failure, and no
// flag or pending reward is left behind.
TEST_P(RewardOrderTest, ExactlyOneOutcomeReachesTheCaller) {
    const RewardCase& c = GetParam();
    nlohmann::json network = QuickNetwork();
    network["reward_order"] = c.order;
    if (c.show)
        network["rewarded_video"]["script_shows"] = {c.show};
    else
        network["rewarded_video"]["fill_rate"] = 0.0;
    Ads(network);
    FirebaseManager::ClearCalls();
    int success = 0, failure = 0;
    ads->ShowVideoReward(
        AdLocation::Speed_x2, [&] { ++success; }, [&] { ++failure; });
    // With no video to show there is nothing to wait for, so the failure is already there before
    // the first frame.
    if (!c.show) {
        EXPECT_EQ(failure, 1) << "fails at once";
    }
    WatchToTheEnd();
    // Further frames leave room for a reward that follows the close, and for a wrong second
    // callback to show up.
    Frames(5);
    EXPECT_EQ(success, c.success);
    EXPECT_EQ(failure, c.failure);
    EXPECT_FALSE(ads->isRewardShowing);
    EXPECT_FALSE(ads->isPause);
    EXPECT_FALSE(ads->hasPendingReward());
    std::vector<nlohmann::ordered_json> shows;
    for (const auto& call : FirebaseManager::Calls())
        if (call.event == "rewarded_video_show") shows.push_back(call.params);
    // The show event is tied to the payout: one for a rewarded video, none for a skipped, failed
    // or unavailable one.
    ASSERT_EQ(shows.size(), static_cast<size_t>(c.success));
    if (c.success) {
        EXPECT_EQ(shows[0]["placement"], "Speed_x2");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Orders, RewardOrderTest,
    ::testing::Values(RewardCase{"rewarded then closed", "rewarded_then_closed", "complete", 1, 0},
                      RewardCase{"closed then rewarded", "closed_then_rewarded", "complete", 1, 0},
                      RewardCase{"closed without reward", "rewarded_then_closed", "skip", 0, 1},
                      RewardCase{"skipped, closed first", "closed_then_rewarded", "skip", 0, 1},
                      RewardCase{"show fails", "rewarded_then_closed", "fail", 0, 1},
                      RewardCase{"unavailable", "rewarded_then_closed", nullptr, 0, 1}),
    rowfall::test::ParamName());

TEST_F(AdsManagerTest, ASceneChangeDropsTheVideosCallbacks) {
    Ads(QuickNetwork());
    int success = 0, failure = 0;
    ads->ShowVideoReward(
        AdLocation::Spin, [&] { ++success; }, [&] { ++failure; });
    Frames(2);
    // Raised by hand with null scenes while the video is on screen. The manager has to forget the
    // callbacks, since their owners may be gone with the old scene.
    engine::SceneManager::activeSceneChanged().Invoke(nullptr, nullptr);
    EXPECT_EQ(ads->rewardedLoc, AdLocation::None);
    WatchToTheEnd();
    EXPECT_EQ(success + failure, 0);
    // Dropping the callbacks must not drop the resume: the close still ends the pause.
    EXPECT_FALSE(ads->isPause);
}

TEST_F(AdsManagerTest, ASecondVideoWhileOneShowsFailsAtOnceAndLeavesTheFirstAlone) {
    Ads(QuickNetwork());
    int first = 0, secondFailed = 0, secondPaid = 0;
    ads->ShowVideoReward(AdLocation::Spin, [&] { ++first; }, {});
    // No frame runs between the two requests, so the first counts as showing from the moment it is
    // asked for, not from when it appears.
    ads->ShowVideoReward(
        AdLocation::ConQua, [&] { ++secondPaid; }, [&] { ++secondFailed; });
    EXPECT_EQ(secondFailed, 1);
    WatchToTheEnd();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(secondPaid, 0);
}

// ---- Pause and resume ----

struct ResumeCase {
    const char* name;
    float hook;  // what the app's resume hook answers
};
void PrintTo(const ResumeCase& c, std::ostream* os) {
    *os << c.name;
}

class ResumeTest : public fixtures::AdsTest, public ::testing::WithParamInterface<ResumeCase> {};

TEST_P(ResumeTest, TheAdHandsBackTheTimeScaleTheAppAsksFor) {
    Ads(QuickNetwork());
    const float hook = GetParam().hook;
    // The hook is stored in a static, so the lambda copies the value instead of referring to this
    // test's local; the fixture clears it in TearDown.
    AdsManager::resumeTimeScale = [hook] { return hook; };
    // A scale of 2 before the ad tells the two sources apart: in the popup case the result must be
    // the hook's 0, not the remembered 2.
    engine::Time::SetTimeScale(2);
    ads->ShowVideoReward(AdLocation::Speed_x2, {}, {});
    Frames(2);
    EXPECT_TRUE(ads->isPause);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const double frozen = Clock();
    Frames(3);
    EXPECT_EQ(Clock(), frozen) << "game time stands while the ad shows";
    WatchToTheEnd();
    EXPECT_FALSE(ads->isPause);
    EXPECT_EQ(engine::Time::timeScale(), hook);
}

INSTANTIATE_TEST_SUITE_P(Hooks, ResumeTest,
                         ::testing::Values(ResumeCase{"double speed", 2.0f},
                                           ResumeCase{"pausing popup open", 0.0f}),
                         rowfall::test::ParamName());

TEST_F(AdsManagerTest, PausingTwiceResumesToTheSettingsBeforeTheFirst) {
    Ads(QuickNetwork());
    // Music off and sound on differ on purpose, so swapped or blanket restored settings would be
    // noticed.
    user->SetEnableMusic(false);
    user->SetEnableSound(true);
    ads->PauseGame();
    // The second pause must not record the already paused state as the one to return to; a single
    // resume then restores everything.
    ads->PauseGame();
    ads->ResumeGame();
    EXPECT_FALSE(user->EnableMusic());
    EXPECT_TRUE(user->EnableSound());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(AdsManagerTest, AGameKilledDuringAnAdKeepsThePlayersSoundSettings) {
    Ads(QuickNetwork());
    user->SetEnableMusic(true);
    user->SetEnableSound(true);
    // Both settings are on before the ad, so an off value found on disk later could only come from
    // the ad's mute.
    ads->ShowVideoReward(AdLocation::Spin, [&] { (*user)(ItemID::Gold, AdLocation::Spin) += 10; }, {});
    Frames(2);
    ASSERT_TRUE(ads->isPause);
    // Anything saved during the ad, then the process dies: what is on disk is what counts.
    (*user)(ItemID::Gold) += 1;
    // Save followed by Reload stands for the restart: values held only in memory are lost, and the
    // profile is likewise read back from its file.
    engine::PlayerPrefs::Save();
    engine::PlayerPrefs::Reload();
    const auto saved = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->items.at(ItemID::Music), 1);
    EXPECT_EQ(saved->items.at(ItemID::Sound), 1);
    // The fallback of -1 makes a missing key fail the check, rather than pass for full volume.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("Music Volume", -1), 1.0f);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("SFX Volume", -1), 1.0f);
}

TEST_F(AdsManagerTest, TheRewardedSoundPlaysOnceTheAudioIsBack) {
    Ads(QuickNetwork());
    std::vector<std::pair<std::string, bool>> played;  // name, game still paused for the ad
    // Records the pause flag at the moment of the call, which shows whether the sound was asked
    // for before or after the resume.
    AdsManager::playSound = [&](const std::string& name) { played.emplace_back(name, ads->isPause); };
    int paid = 0;
    ads->ShowVideoReward(AdLocation::Spin, [&] { ++paid; }, {});
    WatchToTheEnd();
    ASSERT_EQ(paid, 1);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].first, "Rewarded");
    EXPECT_FALSE(played[0].second);
}

// ---- Remote values ----

TEST_F(AdsManagerTest, AFetchWhoseCompletionThrowsStillEndsThePolling) {
    FirebaseRemote& remote = FirebaseRemote::Instance();
    // The throwing fetch ends with FetchDone set but IsInit not. The manager waits on FetchDone,
    // so it moves from its initial 30 s to 10 s and level 2 even though no remote values arrived.
    remote.source().Script(engine::FetchOutcome::Throws);
    Ads(QuickNetwork());
    EXPECT_EQ(ads->interCooldown, 30.0f);
    remote.FetchDataAsync();
    remote.source().WaitForFetch();
    Frames(2);
    EXPECT_TRUE(remote.FetchDone);
    EXPECT_FALSE(remote.IsInit);
    EXPECT_EQ(ads->interCooldown, 10.0f);
    EXPECT_EQ(ads->interFromLevel, 2);
}

// ---- Banner ----

TEST_F(AdsManagerTest, TheBannerShowsWhileAdsAreAllowedAndGoesWhenTheyAreRemoved) {
    Ads(QuickNetwork());
    EXPECT_TRUE(Sdk().bannerDisplayed());
    // The banner goes as part of the change itself; no frame runs before the check, and a later
    // ShowBanner can't bring it back.
    user->Set(ItemID::RemoveAds, 1);
    EXPECT_FALSE(Sdk().bannerDisplayed());
    ads->ShowBanner();
    EXPECT_FALSE(Sdk().bannerDisplayed());
}

TEST_F(AdsManagerTest, WithAdsRemovedNoBannerOrInterstitialLoadsButVideosPlay) {
    // Set before the manager starts, so the opening loads are already skipped. Rewarded videos
    // stay, because the player asks for them.
    user->Set(ItemID::RemoveAds, 1);
    Ads(QuickNetwork());
    EXPECT_FALSE(Sdk().bannerDisplayed());
    EXPECT_FALSE(Sdk().IsInterstitialReady());
    int paid = 0;
    ads->ShowVideoReward(AdLocation::Spin, [&] { ++paid; }, {});
    WatchToTheEnd();
    EXPECT_EQ(paid, 1);
}

// ---- Impressions ----

TEST_F(AdsManagerTest, ImpressionsReachAnalyticsOnlyOnceItIsInitialised) {
    Ads(QuickNetwork());
    const engine::ImpressionData data{"simulated", "video-unit", 0.02, "Spin", "VN", "rewarded_video"};
    ads->OnImpression(data);  // no analytics yet: nothing to send to, nothing breaks

    // Consent is stored before the component is added, and the frames after it let the
    // initialisation finish.
    user->Set(ItemID::IronSource_Consent, 1);
    auto* analytics = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
    Frames(3);
    ASSERT_TRUE(analytics->firebaseInitialized());
    ads->OnImpression(data);
    // An impression without revenue and one without a network name are both dropped, so only the
    // complete one is counted below.
    ads->OnImpression({"simulated", "video-unit", std::nullopt, "Spin", "VN", "rewarded_video"});
    ads->OnImpression({"", "video-unit", 0.5, "Spin", "VN", "rewarded_video"});
    const auto events = analytics->service()->events("ad_Impression_ironsource");
    ASSERT_EQ(events.size(), 1u);
    // The platform and the currency are fixed by the manager; the other values come straight from
    // the impression.
    const nlohmann::ordered_json params = {{"ad_platform", "iron_source"},
                                           {"ad_source", "simulated"},
                                           {"ad_unit_name", "video-unit"},
                                           {"currency", "USD"},
                                           {"value", 0.02},
                                           {"placement", "Spin"},
                                           {"country_code", "VN"},
                                           {"ad_format", "rewarded_video"}};
    EXPECT_EQ(events[0]["params"], params);
}

}  // namespace
