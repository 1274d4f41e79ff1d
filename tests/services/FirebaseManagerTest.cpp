// Analytics: the game's call record, the service set up on the first frame with the install's own
// id and the player's consent, the level time and the currency events.
#include "services/FirebaseManager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "tests/services/AdsFixture.h"

namespace {

// Follows analytics calls into three places: the game's static record, the service owned by the
// component, and attribution. The static functions fill the record from the start, while the
// service hears calls only after the component's first frames and with consent given. Most tests
// therefore set the consent item, create the component through Analytics(), and then compare the
// service's events with the calls made. The log files are read back to check that they hold as
// many entries as memory does.
class FirebaseManagerTest : public fixtures::AdsTest {
protected:
    // The seed is static, so a fixed one left in place would decide the ids drawn in later tests.
    void TearDown() override {
        FirebaseManager::idSeed = {};
        AdsTest::TearDown();
    }
    // The frames let the component set up its service, so callers can use service() right away.
    // The GameObject owns the returned component.
    FirebaseManager& Analytics() {
        auto* m = engine::GameObject::Create("Firebase")->AddComponent<FirebaseManager>();
        Frames(3);
        return *m;
    }
    // Reads one JSON value from each line. A malformed line throws and fails the test, while a
    // file that does not exist gives an empty list.
    static std::vector<nlohmann::json> Lines(const std::filesystem::path& file) {
        std::ifstream in(file);
        std::vector<nlohmann::json> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
        return lines;
    }
};

TEST_F(FirebaseManagerTest, ALevelWonSeventyFiveAndANineSecondsAfterPlayReportsSeventyFive) {
    const double play = engine::Time::unscaledTimeAsDouble();
    // A wall clock put back an hour mid-level changes nothing.
    engine::Time::SetRealtimeClock([] { return -3600.0; });
    // At a tenth of a second a frame this is 75.9 seconds. The level time drops the fraction, so
    // 75 is reported and not 76.
    Frames(759);
    // Empties the static record, so the level_win call is the single entry checked below.
    FirebaseManager::ClearCalls();
    FirebaseManager::level_win(3, FirebaseManager::LevelSeconds(play));
    ASSERT_EQ(FirebaseManager::Calls().size(), 1u);
    // ordered_json compares its keys in order, so the order of the parameters is checked along
    // with their values.
    const nlohmann::ordered_json params = {{"level", 3}, {"time", 75}};
    EXPECT_EQ(FirebaseManager::Calls()[0].event, "level_win");
    EXPECT_EQ(FirebaseManager::Calls()[0].params, params);
    engine::Time::SetRealtimeClock({});
}

TEST_F(FirebaseManagerTest, GoldChangesAtARewardedPlacementAreCurrencyEvents) {
    // change is signed, but value is the amount without its sign: a change of -50 is sent as a
    // spend event of 50.
    struct Case {
        const char* name;
        int change;
        AdLocation location;
        const char* event;  // nullptr: none
        std::int64_t value;
    };
    const Case cases[] = {
        {"+100 at None", 100, AdLocation::None, nullptr, 0},
        {"+100 at Spin", 100, AdLocation::Spin, "earn_virtual_currency", 100},
        {"-50 at Spin", -50, AdLocation::Spin, "spend_virtual_currency", 50},
    };
    // Consent comes before the component, because without it the service drops the events this
    // test counts.
    user->Set(ItemID::IronSource_Consent, 1);
    FirebaseManager& analytics = Analytics();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service keeps what earlier rows sent, so each row starts from an empty list.
        analytics.service()->Clear();
        (*user)(ItemID::Gold, c.location) += c.change;
        // Both kinds are fetched because a change without a placement must produce neither of
        // them.
        const auto earn = analytics.service()->events("earn_virtual_currency");
        const auto spend = analytics.service()->events("spend_virtual_currency");
        if (!c.event) {
            EXPECT_TRUE(earn.empty() && spend.empty());
            continue;
        }
        const auto& sent = std::string(c.event) == "earn_virtual_currency" ? earn : spend;
        ASSERT_EQ(sent.size(), 1u);
        const nlohmann::ordered_json params = {
            {"item_id", "Gold"}, {"value", c.value}, {"placement", "Spin"}};
        EXPECT_EQ(sent[0]["params"], params);
    }
}

TEST_F(FirebaseManagerTest, TheServiceHearsOnlyWhatIsSentAfterItsSetUp) {
    FirebaseManager::level_start(1);  // before the component exists: the game's record only
    user->Set(ItemID::IronSource_Consent, 1);
    FirebaseManager& analytics = Analytics();
    ASSERT_TRUE(analytics.firebaseInitialized());
    EXPECT_TRUE(analytics.service()->events("level_start").empty());
    FirebaseManager::level_start(2);
    // One event and not two: the call for level 1 is not replayed once the service is up.
    ASSERT_EQ(analytics.service()->events("level_start").size(), 1u);
    EXPECT_EQ(analytics.service()->events("level_start")[0]["params"]["level"], 2);
    // The game's own record keeps both, in its file too.
    EXPECT_EQ(Lines(File(FirebaseManager::kLogFile)).size(), FirebaseManager::Calls().size());
    EXPECT_EQ(Lines(File(FirebaseManager::kServiceFile)).size(), analytics.service()->records().size());
    // Set-up starts the remote fetch.
    FirebaseRemote::Instance().source().WaitForFetch();
    EXPECT_TRUE(FirebaseRemote::Instance().FetchDone);
}

// The component follows the consent item as it changes, with no frame run in between. An event
// sent while collection is off is lost, not held back, which is why the count after consent is 1
// and not 2.
TEST_F(FirebaseManagerTest, CollectionFollowsTheConsentAnswer) {
    FirebaseManager& analytics = Analytics();  // no answer yet: off
    EXPECT_FALSE(analytics.service()->collectionEnabled());
    FirebaseManager::tutorial_complete();
    EXPECT_TRUE(analytics.service()->events("tutorial_complete").empty());
    user->Set(ItemID::IronSource_Consent, 1);
    EXPECT_TRUE(analytics.service()->collectionEnabled());
    FirebaseManager::tutorial_complete();
    EXPECT_EQ(analytics.service()->events("tutorial_complete").size(), 1u);
    user->Set(ItemID::IronSource_Consent, 0);
    EXPECT_FALSE(analytics.service()->collectionEnabled());
}

TEST_F(FirebaseManagerTest, TheUserIdIsRandomPerInstallAndKept) {
    user->Set(ItemID::IronSource_Consent, 1);
    // The first call draws the id and writes it to the data folder, and the second must return the
    // kept one.
    const std::string first = FirebaseManager::InstallUserId();
    EXPECT_TRUE(std::regex_match(first, std::regex("[0-9a-f]{32}"))) << first;
    EXPECT_EQ(FirebaseManager::InstallUserId(), first) << "kept in the data folder";
    FirebaseManager& analytics = Analytics();
    bool sent = false;
    // Looks through everything the service received for the user id record and compares it with
    // the id in the file.
    for (const auto& r : analytics.service()->records())
        if (r["type"] == "user_id") sent = r["id"] == first;
    EXPECT_TRUE(sent);
    // A new install (an empty data folder) makes another one.
    std::filesystem::remove(File(FirebaseManager::kUserIdFile));
    EXPECT_NE(FirebaseManager::InstallUserId(), first);
    // Two installs that draw different entropy never share an id.
    FirebaseManager::idSeed = [] { return std::uint64_t{1}; };
    // The file has to go before each draw, otherwise the kept id is returned and the seed is never
    // asked.
    std::filesystem::remove(File(FirebaseManager::kUserIdFile));
    const std::string one = FirebaseManager::InstallUserId();
    FirebaseManager::idSeed = [] { return std::uint64_t{2}; };
    std::filesystem::remove(File(FirebaseManager::kUserIdFile));
    EXPECT_NE(FirebaseManager::InstallUserId(), one);
}

// No component is created here, so attribution and the game's record have to work without the
// analytics service. The event names are expected in the order of the calls.
TEST_F(FirebaseManagerTest, AdShowsReachAttributionEvenBeforeAnalyticsIsUp) {
    FirebaseManager::rewarded_video_show(4, "Spin");
    FirebaseManager::Interstitial_show(4, "Wave_2");
    EXPECT_EQ(FirebaseManager::Attribution().events(),
              (std::vector<std::string>{"rewarded_video_show", "Interstitial_show"}));
    EXPECT_EQ(Lines(File(FirebaseManager::kAttributionFile)).size(), 2u);
    ASSERT_EQ(FirebaseManager::Calls().size(), 2u);
    const nlohmann::ordered_json params = {{"level", 4}, {"placement", "Spin"}};
    EXPECT_EQ(FirebaseManager::Calls()[0].params, params);
}

}  // namespace
