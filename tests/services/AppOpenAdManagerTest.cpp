// App-open ads: the tier chain of loads, the show rules and the hand-over from the ad manager on a
// return from the background.
#include "services/AppOpenAdManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/services/AdsFixture.h"
#include "tests/support/ParamName.h"

namespace {

using MyGame::AdsManager;
using MyGame::AppOpenAdManager;

class AppOpenAdManagerTest : public fixtures::AdsTest {
protected:
    // The ad manager (which starts the app-open ads) with these scripted app-open loads.
    AppOpenAdManager& Start(const nlohmann::json& loads, int frames = 12) {
        // Both files have to be on disk before Ads() creates the manager, which reads its settings
        // as it starts.
        WriteJson("services.json", {{"app_open_tiers", {"tier-1", "tier-2", "tier-3"}}});
        nlohmann::json network = QuickNetwork();
        // The script decides the loads in order. Once it runs out, the fill rate of 0 applies and
        // nothing more fills.
        network["app_open"]["script_loads"] = loads;
        Ads(network, frames);
        return *AppOpenAdManager::Instance();
    }
    // The tiers asked for so far, in order, so a test can follow the chain of loads.
    static const std::vector<std::string>& Requests() { return engine::AppOpenAds::Get().loadRequests(); }
    static bool Showing() { return engine::AppOpenAds::Get().showing(); }
};

TEST_F(AppOpenAdManagerTest, FailuresMoveToTheNextTierAndASuccessStartsOverAtTheFirst) {
    // Tier-1 and tier-2 find nothing and tier-3 fills, which puts the tier index back to 0. The
    // fourth entry serves the load that follows once this ad has closed, again from tier-1.
    AppOpenAdManager& aoa = Start({"no_fill", "no_fill", "fill", "fill"});
    EXPECT_EQ(Requests(), (std::vector<std::string>{"tier-1", "tier-2", "tier-3"}));
    EXPECT_EQ(aoa.adsTier(), 0);
    // The first load of the launch shows at once, pausing the game.
    EXPECT_TRUE(aoa.splashShow);
    EXPECT_TRUE(Showing());
    Frames(2);
    EXPECT_TRUE(aoa.isShowingAd);
    EXPECT_TRUE(ads->isPause);
    Frames(14);
    EXPECT_FALSE(aoa.isShowingAd);
    EXPECT_FALSE(ads->isPause);
    // The reload after the close has filled and is held back, ready for a return from the
    // background.
    EXPECT_EQ(Requests().back(), "tier-1");
    EXPECT_TRUE(aoa.IsAdAvailable());
    EXPECT_FALSE(Showing()) << "only the first load of a launch shows by itself";
}

TEST_F(AppOpenAdManagerTest, ThreeFailuresInARowStopLoading) {
    // The fourth entry is a trap: a further request would fill and make an ad available, so the
    // chain must end after the last tier.
    AppOpenAdManager& aoa = Start({"no_fill", "no_fill", "no_fill", "fill"});
    Frames(20);
    EXPECT_EQ(Requests(), (std::vector<std::string>{"tier-1", "tier-2", "tier-3"}));
    EXPECT_FALSE(aoa.IsAdAvailable());
    EXPECT_FALSE(aoa.splashShow);
}

TEST_F(AppOpenAdManagerTest, NothingLoadsWithAdsRemoved) {
    // Set before Start, so even the first request of the launch is held back.
    user->Set(ItemID::RemoveAds, 1);
    Start({"fill"});
    EXPECT_TRUE(Requests().empty());
}

struct LevelCase {
    const char* name;
    int showLevel;  // the remote "show_aoa_level"
    int level;      // PlayingLevel
    bool shows;
};
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << c.name;
}

class ShowAoaLevelTest : public AppOpenAdManagerTest, public ::testing::WithParamInterface<LevelCase> {};

TEST_P(ShowAoaLevelTest, ShowsFromTheRemoteLevelOn) {
    const LevelCase& c = GetParam();
    FirebaseRemote& remote = FirebaseRemote::Instance();
    // -1 marks the row that runs no fetch and so tests the built-in level. Otherwise the fetch
    // completes before Start, so the value is in place when the first load arrives and decides
    // about showing.
    if (c.showLevel != -1) {
        remote.source().SetServiceValues({{"show_aoa_level", c.showLevel}});
        remote.FetchDataAsync();
        remote.source().WaitForFetch();
        ASSERT_TRUE(remote.IsInit);
    }
    user->Set(ItemID::PlayingLevel, c.level);
    Start({"fill"});
    EXPECT_EQ(Showing(), c.shows);
}

// The limit is inclusive: with 5, level 4 is refused and level 5 shows. Without a remote value
// even level 0 is enough.
INSTANTIATE_TEST_SUITE_P(Levels, ShowAoaLevelTest,
                         ::testing::Values(LevelCase{"default, level 0", -1, 0, true},
                                           LevelCase{"5, level 4", 5, 4, false},
                                           LevelCase{"5, level 5", 5, 5, true},
                                           LevelCase{"5, level 9", 5, 9, true}),
                         rowfall::test::ParamName());

TEST_F(AppOpenAdManagerTest, AReturnFromTheBackgroundShowsOneOnlyWellAfterTheLastAd) {
    FirebaseRemote& remote = FirebaseRemote::Instance();
    // A level limit of 100 keeps the first load from showing at launch, so it stays loaded for the
    // returns below. The player's level is raised to 100 only afterwards, which leaves the other
    // rules to decide.
    remote.source().SetServiceValues({{"show_aoa_level", 100}});  // no splash show
    remote.FetchDataAsync();
    remote.source().WaitForFetch();
    AppOpenAdManager& aoa = Start({"fill"});
    ASSERT_TRUE(aoa.IsAdAvailable());
    ASSERT_FALSE(Showing());
    user->Set(ItemID::PlayingLevel, 100);

    // 2.0 s is inside the 3 s gap, so this return is refused; the loaded ad is not used up.
    ads->lastTimeShowAds = Clock() - 2.0;
    ads->OnApplicationPause(true);
    ads->OnApplicationPause(false);
    EXPECT_FALSE(Showing()) << "within 3 s of the last ad";

    // 3.5 s passes the time rule, so the rewarded flag alone has to stop this return. Clearing it
    // lets the very next one show.
    ads->lastTimeShowAds = Clock() - 3.5;
    ads->isRewardShowing = true;
    ads->OnApplicationPause(false);
    EXPECT_FALSE(Showing()) << "a rewarded video is on screen";

    ads->isRewardShowing = false;
    ads->OnApplicationPause(false);
    EXPECT_TRUE(Showing());
}

TEST_F(AppOpenAdManagerTest, AFailedRewardedShowStillLetsTheNextReturnShowOne) {
    FirebaseRemote& remote = FirebaseRemote::Instance();
    remote.source().SetServiceValues({{"show_aoa_level", 100}});
    remote.FetchDataAsync();
    remote.source().WaitForFetch();
    WriteJson("services.json", {{"app_open_tiers", {"tier-1", "tier-2", "tier-3"}}});
    nlohmann::json network = QuickNetwork();
    // The failing show must clear isRewardShowing. If the flag stayed set, later returns would be
    // refused as though a video were still on screen.
    network["rewarded_video"]["script_shows"] = {"fail"};
    network["app_open"]["script_loads"] = {"fill"};
    Ads(network, 12);
    user->Set(ItemID::PlayingLevel, 100);
    ads->ShowVideoReward(AdLocation::Spin, {}, {});
    Frames(3);
    EXPECT_FALSE(ads->isRewardShowing);
    // 10 s is well past the 3 s gap, so the time rule cannot hide a flag left behind.
    ads->lastTimeShowAds = Clock() - 10;
    ads->OnApplicationPause(false);
    EXPECT_TRUE(Showing());
}

}  // namespace
