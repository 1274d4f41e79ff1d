/*
 * Drives the simulated app-open ad service through loading, presenting, closing and failing, using
 * fixed 0.1 s frames so that latencies turn into frame counts. Load answers and ad events arrive
 * as callbacks on later frames; the fixture turns them into strings in one shared log, and tests
 * compare the whole log to check content and order together. Scripted outcomes replace chance
 * where a test needs a certain fill or failure. The last test covers reading the settings from
 * JSON and needs no engine.
 */
#include "engine/sdk/AppOpenAds.h"

#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"

namespace engine {
namespace {

// Settings are applied after the engine reset, so every test starts from the same short latency of
// 0.2 s, show time of 1 s and paid value of 1500.
class AppOpenAdsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        AppOpenAdsSettings settings;
        settings.loadLatency = 0.2;
        settings.showDuration = 1.0;
        settings.paidValue = 1500;
        AppOpenAds::Get().UseSettings(settings);
    }
    void TearDown() override { Engine::Reset(); }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(0.1);
    }

    // Loads unitId and keeps the answer.
    void Load(const std::string& unitId) {
        // The callback captures this and writes to the fixture, so it must have run, or been
        // discarded by the engine reset, before the fixture is destroyed.
        AppOpenAds::Get().Load(
            unitId, [this, unitId](std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error) {
                // The two sides must differ: with an ad the left is false and the missing error
                // makes the right true; with no ad and an error both flip. Both present or both
                // absent would make them equal.
                EXPECT_NE(ad == nullptr, !error.has_value()) << "exactly one of ad and error";
                log.push_back(unitId + (ad ? " loaded" : " failed: " + *error));
                if (ad) loaded = ad;
            });
    }

    // The handlers refer to the fixture's log, so they may only fire while the fixture lives. They
    // must be set before Show for the events to be recorded.
    void Watch(AppOpenAd& ad) {
        ad.onOpened = [this] { log.push_back("opened"); };
        ad.onClosed = [this] { log.push_back("closed"); };
        ad.onFailedToPresent = [this](const std::string& why) { log.push_back("failed to present: " + why); };
        ad.onImpressionRecorded = [this] { log.push_back("impression"); };
        ad.onPaid = [this](const std::string& currency, int64_t value) {
            log.push_back("paid " + currency + " " + std::to_string(value));
        };
    }

    std::vector<std::string> log;
    std::shared_ptr<AppOpenAd> loaded;
};

TEST_F(AppOpenAdsTest, ScriptedLoadsAnswerEachCallInTurn) {
    AppOpenAds& sdk = AppOpenAds::Get();
    // Each load takes the next entry, so three loads in a row give no fill, no fill, then an ad.
    sdk.settings().scriptedLoads = {false, false, true};
    Load("tier-1");
    Load("tier-2");
    Load("tier-3");
    EXPECT_TRUE(log.empty()) << "a load never answers inside the call";
    // Four frames are 0.4 s, comfortably past the 0.2 s latency. All three requests were made in
    // the same frame and still answer in request order.
    Frames(4);
    EXPECT_EQ(
        log, (std::vector<std::string>{"tier-1 failed: No fill", "tier-2 failed: No fill", "tier-3 loaded"}));
    EXPECT_EQ(sdk.loadRequests(), (std::vector<std::string>{"tier-1", "tier-2", "tier-3"}));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->unitId(), "tier-3");
}

TEST_F(AppOpenAdsTest, InitialiseAnswersOnALaterFrame) {
    bool done = false;
    AppOpenAds::Get().Initialize([&] { done = true; });
    EXPECT_FALSE(done);
    Frames(1);
    EXPECT_TRUE(done);
    EXPECT_TRUE(AppOpenAds::Get().initialized());
}

TEST_F(AppOpenAdsTest, ShownAdRaisesItsEventsThenClosesAndCannotShowTwice) {
    Load("unit");
    Frames(3);
    ASSERT_TRUE(loaded);
    // Drops the "unit loaded" entry so that the final comparison holds presentation events only.
    log.clear();
    Watch(*loaded);
    loaded->Show();
    EXPECT_TRUE(log.empty());
    Frames(1);
    EXPECT_TRUE(AppOpenAds::Get().showing());
    // With the frame above this makes 1.2 s since Show, more than the 1 s show duration, so the ad
    // has closed by itself.
    Frames(11);
    EXPECT_FALSE(AppOpenAds::Get().showing());
    // An ad object is good for one presentation. The second Show reports its failure through
    // onFailedToPresent, again on a later frame.
    loaded->Show();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"opened", "impression", "paid USD 1500", "closed",
                                             "failed to present: The ad has already been shown"}));
}

TEST_F(AppOpenAdsTest, FailsToPresentWhenScriptedOrOverAnotherAd) {
    // One scripted entry covers just the first Show; the second ad has to fail for another reason,
    // the video on screen.
    AppOpenAds::Get().settings().scriptedPresents = {false};
    // Both ads are kept here because the fixture's own loader remembers just the latest one.
    std::vector<std::shared_ptr<AppOpenAd>> ads;
    AppOpenAds::Get().Load(
        "c", [&](std::shared_ptr<AppOpenAd> ad, std::optional<std::string>) { ads.push_back(ad); });
    AppOpenAds::Get().Load(
        "d", [&](std::shared_ptr<AppOpenAd> ad, std::optional<std::string>) { ads.push_back(ad); });
    Frames(3);
    ASSERT_EQ(ads.size(), 2u);
    log.clear();
    Watch(*ads[0]);
    ads[0]->Show();  // scripted to fail
    Frames(1);
    // A rewarded video on screen keeps the app-open ad off it.
    AdMediation& mediation = AdMediation::Get();
    mediation.Init("key", {{AdFormat::RewardedVideo, ""}});
    // One second of frames lets the mediation side get ready before the rewarded video is
    // requested.
    Frames(10);
    mediation.ShowRewardedVideo("p");
    Watch(*ads[1]);
    ads[1]->Show();
    Frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"failed to present: The ad failed to present",
                                             "failed to present: Another ad is showing"}));
}

TEST(AppOpenAdsSettingsTest, ReadsTheAppOpenPartOfTheSettingsFile) {
    const auto file =
        std::filesystem::temp_directory_path() / ("rowfall-app-open-" + std::to_string(::getpid()) + ".json");
    {
        // The outer seed of 3 is a decoy: the value must come from the app_open section, which
        // says 11. load_latency is left out on purpose to check that an absent key keeps its
        // default. The stream is a temporary, so the file is flushed and closed when the statement
        // ends, before it is loaded.
        std::ofstream(file) << R"({"seed": 3, "app_open": {"seed": 11, "fill_rate": 0.25, "show_duration": 4,
            "script_loads": ["no_fill", "fill"], "script_presents": ["fail"], "paid_currency": "EUR", "paid_value": 90}})";
    }
    const AppOpenAdsSettings s = AppOpenAdsSettings::Load(file);
    std::filesystem::remove(file);
    EXPECT_EQ(s.seed, 11u);
    EXPECT_DOUBLE_EQ(s.fillRate, 0.25);
    EXPECT_DOUBLE_EQ(s.showDuration, 4);
    EXPECT_DOUBLE_EQ(s.loadLatency, AppOpenAdsSettings{}.loadLatency);
    EXPECT_EQ(s.scriptedLoads, (std::deque<bool>{false, true}));
    EXPECT_EQ(s.scriptedPresents, (std::deque<bool>{false}));
    EXPECT_EQ(s.paidCurrency, "EUR");
    EXPECT_EQ(s.paidValue, 90);
    // An unknown script word rejects the settings as a whole; it is not skipped or read as a
    // failure.
    EXPECT_FALSE(AppOpenAdsSettings::FromJson(nlohmann::json::parse(R"({"script_loads": ["maybe"]})")));
}

}  // namespace
}  // namespace engine
