/*
 * Drives AdMediation against a simulated ad network and checks which handlers are called, in what
 * order and on which frame. Start installs the network and the handlers and then initialises;
 * after that a test loads or shows ads and moves time on with Engine::Step, since answers come on
 * later steps and not inside the call. The handlers write to one log, which the tests compare as a
 * list. The last tests work below the mediation, on the network's random fill and on reading its
 * settings from JSON.
 */
#include "engine/sdk/AdMediation.h"

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdk/AdScreen.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Seconds per engine step, so ten frames make one second; the frame counts below are derived from
// it.
constexpr double kDt = 0.1;

// Records every handler call as "<frame> <event>", so order and timing read off one list.
class AdMediationTest : public ::testing::Test {
protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override {
        // A test may have set an input source that is local to its body, so the pointer is cleared
        // before the engine is reset.
        Input::SetSource(nullptr);
        Engine::Reset();
    }

    // Takes the settings by value and overwrites the latencies, so whatever a test puts in those
    // four fields is lost. A load takes 0.2 s, two steps, which is why waiting four or five frames
    // is enough. The network and the handlers are set before Init, so the handlers are in place
    // for the first event.
    AdMediation& Start(AdNetworkSettings settings) {
        settings.initLatency = 0;
        settings.rewardedVideo.loadLatency = 0.2;
        settings.interstitial.loadLatency = 0.2;
        settings.banner.loadLatency = 0.2;
        AdMediation& ads = AdMediation::Get();
        ads.UseNetwork(std::move(settings));
        ads.SetInitCompletedHandler([this] { Note("init"); });
        ads.SetImpressionDataHandler([this](const ImpressionData& d) {
            impressions.push_back(d);
            Note("impression");
        });
        RewardedVideoHandlers video;
        video.loadFailed = [this](const AdError&) { Note("video load failed"); };
        video.showFailed = [this](const AdError&, const AdInfo&) { Note("video show failed"); };
        video.opened = [this](const AdInfo& i) { Note("video opened " + i.placement); };
        video.closed = [this](const AdInfo&) { Note("video closed"); };
        video.rewarded = [this](const std::string& placement, const AdInfo&) {
            Note("video rewarded " + placement);
        };
        video.clicked = [this](const std::string&, const AdInfo&) { Note("video clicked"); };
        ads.SetRewardedVideoHandlers(video);
        InterstitialHandlers inter;
        inter.loadFailed = [this](const AdError& e) { Note("inter load failed " + std::to_string(e.code)); };
        inter.showFailed = [this](const AdError&, const AdInfo&) { Note("inter show failed"); };
        inter.opened = [this](const AdInfo& i) { Note("inter opened " + i.placement); };
        inter.closed = [this](const AdInfo&) { Note("inter closed"); };
        ads.SetInterstitialHandlers(inter);
        BannerHandlers banner;
        banner.loaded = [this](const AdInfo&) { Note("banner loaded"); };
        banner.loadFailed = [this](const AdError&) { Note("banner load failed"); };
        ads.SetBannerHandlers(banner);
        ads.Init(
            "key",
            {{AdFormat::RewardedVideo, "video-unit"}, {AdFormat::Interstitial, ""}, {AdFormat::Banner, ""}});
        return ads;
    }

    void Note(const std::string& what) { log.push_back(std::to_string(Time::frameCount()) + " " + what); }
    // Drops the frame number for tests that care only about the order. It cuts at the first space,
    // because event texts contain spaces too: "12 video opened p" becomes "video opened p".
    std::vector<std::string> Events() const {
        std::vector<std::string> out;
        for (const std::string& l : log) out.push_back(l.substr(l.find(' ') + 1));
        return out;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::Step(kDt);
    }

    std::vector<std::string> log;
    std::vector<ImpressionData> impressions;
};

struct RewardedCase {
    const char* name;
    ShowOutcome outcome;
    RewardOrder order;
    std::vector<std::string> expected;
    // Lets GoogleTest print a case by its name instead of dumping its bytes.
    friend void PrintTo(const RewardedCase& c, std::ostream* os) { *os << c.name; }
};

class AdMediationRewardedTest : public AdMediationTest, public ::testing::WithParamInterface<RewardedCase> {};

TEST_P(AdMediationRewardedTest, ScriptedShowReachesTheHandlersInOrderOnLaterFrames) {
    AdNetworkSettings settings;
    settings.rewardOrder = GetParam().order;
    settings.rewardedVideo.showDuration = 2.0;
    settings.rewardedVideo.scriptedShows = {GetParam().outcome};
    AdMediation& ads = Start(settings);
    // No load is requested: a rewarded video becomes available by itself, unlike an interstitial.
    Frames(5);
    ASSERT_TRUE(ads.IsRewardedVideoAvailable());
    // Drops the "init" entry, so the expected lists start with the show.
    log.clear();
    // The game is paused for the ad: its time stands still, the ad's does not.
    Time::SetTimeScale(0);
    const int64_t shownAt = Time::frameCount();
    ads.ShowRewardedVideo("Speed_x2");
    EXPECT_TRUE(log.empty()) << "nothing answers inside the show";
    // Four seconds of steps for an ad of two, enough for the close and for a reward that follows
    // it.
    Frames(40);
    EXPECT_EQ(Events(), GetParam().expected);
    // Each entry starts with its frame number, which stoll reads up to the space. It must be later
    // than the frame of the call, so no handler runs inside ShowRewardedVideo.
    for (const std::string& l : log) EXPECT_GT(std::stoll(l), shownAt) << l;
    EXPECT_FALSE(ads.showing());
}

// A completed show gives the same four events in either order of reward and close. A skipped one
// still counts as an impression but brings no reward, and a failed one reports only the failure,
// with no opening or impression.
INSTANTIATE_TEST_SUITE_P(
    Orders, AdMediationRewardedTest,
    ::testing::Values(
        RewardedCase{"RewardedThenClosed",
                     ShowOutcome::Complete,
                     RewardOrder::RewardedThenClosed,
                     {"video opened Speed_x2", "impression", "video rewarded Speed_x2", "video closed"}},
        RewardedCase{"ClosedThenRewarded",
                     ShowOutcome::Complete,
                     RewardOrder::ClosedThenRewarded,
                     {"video opened Speed_x2", "impression", "video closed", "video rewarded Speed_x2"}},
        RewardedCase{"Skipped",
                     ShowOutcome::Skip,
                     RewardOrder::RewardedThenClosed,
                     {"video opened Speed_x2", "impression", "video closed"}},
        RewardedCase{"ShowFails", ShowOutcome::Fail, RewardOrder::RewardedThenClosed, {"video show failed"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdMediationTest, ShownAdEndsAfterItsDurationOfRealTime) {
    AdNetworkSettings settings;
    settings.rewardedVideo.showDuration = 2.0;
    AdMediation& ads = Start(settings);
    Frames(5);
    ads.ShowRewardedVideo("p");
    // The two checks enclose the end of the show: at 1.9 s it is still up, at 2.1 s it must be
    // gone.
    Frames(19);  // 1.9 s
    EXPECT_TRUE(ads.showing());
    Frames(2);
    EXPECT_FALSE(ads.showing());
}

TEST_F(AdMediationTest, CloseButtonEndsTheVideoEarlyWithoutReward) {
    AdMediation& ads = Start({});
    Frames(5);
    ads.ShowRewardedVideo("p");
    // Lets the ad open before the press is scripted.
    Frames(2);
    const glm::vec4 close = AdScreen::CloseButtonRect();
    ScriptedInput input;
    // The rectangle holds x, y, width and height, so this presses the middle of the button.
    input.Press(close.x + close.z / 2, close.y + close.w / 2);
    Input::SetSource(&input);
    Frames(3);
    EXPECT_FALSE(ads.showing());
    EXPECT_EQ(Events(), (std::vector<std::string>{"init", "video opened p", "impression", "video closed"}));
}

TEST_F(AdMediationTest, PanelCoversTheScreenOnlyWhileAnAdShows) {
    // Builds a frame on the spot and searches it by name, so no backend is needed.
    auto drawn = [](const std::string& name) {
        const RenderFrame frame = RenderSystem::BuildFrame();
        for (const DrawItem& item : frame.items())
            if (item.sourceName == name) return true;
        return false;
    };
    AdNetworkSettings settings;
    settings.interstitial.showDuration = 1.0;
    AdMediation& ads = Start(settings);
    Frames(1);
    ads.LoadInterstitial();
    Frames(5);
    ads.ShowInterstitial("Wave_3");
    Frames(1);
    EXPECT_TRUE(drawn("ad panel"));
    EXPECT_TRUE(drawn("ad close"));
    // The interface is switched off while the panel is up and must be on again once the ad has
    // ended.
    EXPECT_FALSE(EventSystem::enabled()) << "a press on the panel reached the interface beneath";
    // The ad lasts 1.0 s, ten steps; twelve are past its end.
    Frames(12);
    EXPECT_FALSE(drawn("ad panel"));
    EXPECT_TRUE(EventSystem::enabled());
}

TEST_F(AdMediationTest, InterstitialLoadsOnlyWhenAskedAndAfterInitialisation) {
    AdNetworkSettings settings;
    settings.interstitial.scriptedLoads = {LoadOutcome::NoFill, LoadOutcome::Fill};
    AdMediation& ads = Start(settings);
    // This load fails with 508 and uses up no scripted outcome: NoFill goes to the second load,
    // which fails with 509, and Fill to the third.
    ads.LoadInterstitial();  // before the network has answered its initialisation
    Frames(3);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.LoadInterstitial();
    Frames(4);
    EXPECT_FALSE(ads.IsInterstitialReady());
    ads.LoadInterstitial();
    Frames(4);
    ASSERT_TRUE(ads.IsInterstitialReady());
    ads.ShowInterstitial("PopupCard");
    // Checked before any step runs, so the ad is spent by the call itself and not when it opens.
    EXPECT_FALSE(ads.IsInterstitialReady()) << "a shown interstitial is used up";
    Frames(60);
    EXPECT_EQ(Events(), (std::vector<std::string>{"inter load failed 508", "init", "inter load failed 509",
                                                  "inter opened PopupCard", "impression", "inter closed"}));
    EXPECT_FALSE(ads.IsInterstitialReady()) << "the next one waits for a load";
}

TEST_F(AdMediationTest, ShowWithoutAnAdOrOverAnotherFails) {
    AdMediation& ads = Start({});
    Frames(1);
    // Nothing was loaded, so the show is answered with a failure on a later step.
    ads.ShowInterstitial("none ready");
    Frames(4);
    ads.ShowRewardedVideo("first");
    // Called in the same frame as the first show, which already holds the screen. Only this one
    // fails, and the first still opens and counts its impression.
    ads.ShowRewardedVideo("second");
    Frames(1);
    EXPECT_EQ(Events(), (std::vector<std::string>{"init", "inter show failed", "video opened first",
                                                  "impression", "video show failed"}));
}

TEST_F(AdMediationTest, RewardedVideoLoadsAgainAfterAFailedLoad) {
    AdNetworkSettings settings;
    settings.rewardedVideo.scriptedLoads = {LoadOutcome::NoFill, LoadOutcome::Fill};
    settings.rewardedVideo.retryDelay = 1.0;
    AdMediation& ads = Start(settings);
    Frames(5);
    EXPECT_FALSE(ads.IsRewardedVideoAvailable());
    // The failed load is followed by 1.0 s of waiting and 0.2 s of loading. The 20 frames so far
    // make 2.0 s, enough for both, and the log shows a single failure and no further one.
    Frames(15);
    EXPECT_TRUE(ads.IsRewardedVideoAvailable());
    EXPECT_EQ(Events(), (std::vector<std::string>{"init", "video load failed"}));
}

TEST_F(AdMediationTest, ImpressionCarriesRevenueOnlyWhenTheNetworkPaysOne) {
    for (const bool paid : {true, false}) {
        // Each pass needs a fresh engine and an empty list, or the second would also count the
        // impression of the first.
        Engine::Reset();
        impressions.clear();
        AdNetworkSettings settings;
        settings.impressionRevenue = paid;
        settings.revenue = 0.25;
        settings.country = "DE";
        settings.rewardedVideo.instanceName = "Bidding";
        AdMediation& ads = Start(settings);
        Frames(5);
        ads.ShowRewardedVideo("Spin");
        Frames(1);
        ASSERT_EQ(impressions.size(), 1u) << paid;
        const ImpressionData& d = impressions[0];
        // Unpaid revenue must be absent and not zero, so that it cannot be taken for an impression
        // worth nothing.
        EXPECT_EQ(d.revenue, paid ? std::optional<double>(0.25) : std::nullopt);
        EXPECT_EQ(d.adUnit, "video-unit");
        EXPECT_EQ(d.placement, "Spin");
        EXPECT_EQ(d.country, "DE");
        EXPECT_EQ(d.instanceName, "Bidding");
        // The key reads as null both when it is written as null and when it is left out.
        EXPECT_EQ(nlohmann::json::parse(d.allData())["revenue"].is_null(), !paid);
    }
}

TEST_F(AdMediationTest, PausedApplicationHoldsTheAdOnScreen) {
    AdNetworkSettings settings;
    settings.rewardedVideo.showDuration = 1.0;
    AdMediation& ads = Start(settings);
    Frames(5);
    ads.ShowRewardedVideo("p");
    // Five seconds pass while paused, far beyond the 1.0 s of the ad, so its clock must stand
    // still. After the resume, 1.2 s are enough to finish it.
    ads.OnApplicationPause(true);
    Frames(50);
    EXPECT_TRUE(ads.showing());
    ads.OnApplicationPause(false);
    Frames(12);
    EXPECT_FALSE(ads.showing());
}

TEST_F(AdMediationTest, BannerDisplaysOnlyOnceLoaded) {
    AdMediation& ads = Start({});
    Frames(1);
    ads.LoadBanner(BannerSize{true}, BannerPosition::Bottom);
    // The banner is still loading, so this call shows nothing and reports no failure; the log at
    // the end holds only "init" and "banner loaded".
    ads.DisplayBanner();
    EXPECT_FALSE(AdScreen::bannerVisible());
    Frames(4);
    ads.DisplayBanner();
    EXPECT_TRUE(AdScreen::bannerVisible());
    ads.HideBanner();
    EXPECT_FALSE(AdScreen::bannerVisible());
    EXPECT_EQ(Events(), (std::vector<std::string>{"init", "banner loaded"}));
}

TEST_F(AdMediationTest, FillRateUnderASeedIsReproducibleAndLeavesTheGameGenerator) {
    auto draws = [](uint64_t seed) {
        AdNetworkSettings s;
        s.seed = seed;
        s.interstitial.fillRate = 0.5;
        // The network is used directly, without the mediation, so only its own draws are measured.
        SimulatedAdNetwork net(s);
        std::vector<bool> out;
        for (int i = 0; i < 200; ++i) out.push_back(net.NextLoadFills(AdFormat::Interstitial));
        return out;
    };
    Random::InitState(42);
    const std::vector<bool> a = draws(7);
    // The first draw after seeding with 42 and running the network must equal the first draw after
    // seeding alone. A single draw taken by the network from the game's generator would shift it.
    const uint64_t gameDraw = Random::NextUInt64();
    Random::InitState(42);
    EXPECT_EQ(gameDraw, Random::NextUInt64()) << "the network drew from the game's generator";
    EXPECT_EQ(a, draws(7));
    EXPECT_NE(a, draws(8));
    const auto fills = std::count(a.begin(), a.end(), true);
    // Half of 200 loads is 100 with a standard deviation of about 7, so the limits leave more than
    // five deviations on either side. With a fixed seed the count is the same on every run.
    EXPECT_GT(fills, 60);
    EXPECT_LT(fills, 140);
}

TEST(AdNetworkSettingsTest, ReadsEveryKeyOfTheSettingsFile) {
    const auto s = AdNetworkSettings::FromJson(nlohmann::json::parse(R"({
        "seed": 9, "init_latency": 0.5, "reward_order": "closed_then_rewarded", "impression_revenue": false,
        "revenue": 0.3, "ad_network": "house", "country": "FR",
        "rewarded_video": {"fill_rate": 0.8, "show_failure_rate": 0.1, "skip_rate": 0.2, "load_latency": 2,
                           "retry_delay": 7, "show_duration": 15, "instance_name": "vid",
                           "script_loads": ["no_fill", "fill"], "script_shows": ["skip", "complete", "fail"]},
        "banner": {"fill_rate": 0}
    })"));
    // Stops the test here on failure, because the lines below dereference the result.
    ASSERT_TRUE(s);
    EXPECT_EQ(s->seed, 9u);
    EXPECT_EQ(s->rewardOrder, RewardOrder::ClosedThenRewarded);
    EXPECT_FALSE(s->impressionRevenue);
    EXPECT_EQ(s->adNetwork, "house");
    EXPECT_EQ(s->country, "FR");
    EXPECT_DOUBLE_EQ(s->rewardedVideo.fillRate, 0.8);
    EXPECT_DOUBLE_EQ(s->rewardedVideo.showDuration, 15);
    EXPECT_DOUBLE_EQ(s->rewardedVideo.retryDelay, 7);
    EXPECT_EQ(s->rewardedVideo.instanceName, "vid");
    EXPECT_EQ(s->rewardedVideo.scriptedLoads,
              (std::deque<LoadOutcome>{LoadOutcome::NoFill, LoadOutcome::Fill}));
    EXPECT_EQ(s->rewardedVideo.scriptedShows,
              (std::deque<ShowOutcome>{ShowOutcome::Skip, ShowOutcome::Complete, ShowOutcome::Fail}));
    EXPECT_DOUBLE_EQ(s->banner.fillRate, 0);
    // The JSON has no "interstitial" object, so its fill rate stays at 1.
    EXPECT_DOUBLE_EQ(s->interstitial.fillRate, 1) << "a missing format keeps its defaults";
}

TEST(AdNetworkSettingsTest, RefusesWrongTypesAndUnknownNames) {
    // One case for each kind of mistake: text for a number, an unknown reward order, an unknown
    // show outcome inside a list, a number where a format object belongs, and an array at the
    // root. Each must give no settings and a reason.
    for (const char* text : {R"({"seed": "x"})", R"({"reward_order": "sometimes"})",
                             R"({"interstitial": {"script_shows": ["maybe"]}})", R"({"banner": 3})", "[]"}) {
        std::string error;
        EXPECT_FALSE(AdNetworkSettings::FromJson(nlohmann::json::parse(text), &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

}  // namespace
}  // namespace engine
