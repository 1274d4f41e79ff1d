// The price dispatcher: item prices checked per item over the whole price before anything is spent,
// video prices paid through a rewarded video, one request at a time.
#include "services/BuyManager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "tests/services/AdsFixture.h"
#include "tests/support/ParamName.h"

namespace {

// Drives BuyManager::Buy through a table of prices and a few single cases, comparing the
// completion, the balances and the notices with what each price should do. Every test starts with
// a new BuyManager component and a notice hook that appends to the fixture's own list. A table row
// picks the ad network and the gold, Buy is called, WatchToTheEnd lets a waiting video finish, and
// then the outcome is read. The later tests reuse the fixture without a row, for cases that need
// several calls to Buy.
enum class VideoSetting { None, Watched, Unavailable };

// gold is the balance before the purchase and goldAfter the one left by it. With
// VideoSetting::None no ad network is set up at all, which is a different failure from
// Unavailable, where a network exists but fills nothing.
struct PriceCase {
    const char* name;
    int gold;
    std::vector<ItemValueFloat> price;
    std::vector<ItemValue> rewards;
    VideoSetting video;
    bool paid;
    int goldAfter;
    const char* notice;  // nullptr: none
    int removeAdsAfter = 0;
};
void PrintTo(const PriceCase& c, std::ostream* os) {
    *os << c.name;
}

class PriceTest : public fixtures::AdsTest, public ::testing::WithParamInterface<PriceCase> {
protected:
    // The hook is static and captures this fixture, so each test installs its own before its
    // component exists.
    void SetUp() override {
        AdsTest::SetUp();
        BuyManager::showNotice = [this](const std::string& title, const std::string& message) {
            notices.push_back(title + ": " + message);
        };
        buy = engine::GameObject::Create("Buy")->AddComponent<BuyManager>();
    }
    std::vector<std::string> notices;
    BuyManager* buy = nullptr;
};

TEST_P(PriceTest, PaysOnlyWhatThePlayerCanCover) {
    const PriceCase& c = GetParam();
    if (c.video == VideoSetting::Watched) Ads(QuickNetwork());
    if (c.video == VideoSetting::Unavailable) Ads({{"rewarded_video", {{"fill_rate", 0.0}}}});
    user->Set(ItemID::Gold, c.gold);
    // Starting from 3 makes both results visible: a paid video leaves 2, and every other row must
    // still show 3.
    user->Set(ItemID::Ads, 3);
    // A list rather than a flag, so a completion that runs twice or never fails the size check
    // below.
    std::vector<bool> results;
    buy->Buy(
        c.price, c.rewards, [&](bool ok) { results.push_back(ok); }, AdLocation::None);
    // A video price completes in here; for the other rows there is no video to wait for.
    WatchToTheEnd();
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0], c.paid);
    EXPECT_EQ(user->Get(ItemID::Gold), c.goldAfter);
    EXPECT_EQ(user->Get(ItemID::RemoveAds), c.removeAdsAfter);
    const bool videoPaid = c.paid && c.video == VideoSetting::Watched;
    EXPECT_EQ(user->Get(ItemID::Ads), videoPaid ? 2 : 3);
    const std::vector<std::string> expected =
        c.notice ? std::vector<std::string>{std::string("Notice: ") + c.notice} : std::vector<std::string>{};
    EXPECT_EQ(notices, expected);
    // After a payment and after a refusal alike, nothing of the request may stay behind for the
    // next one.
    EXPECT_TRUE(buy->requires_.empty());
    EXPECT_TRUE(buy->rewards.empty());
}

const ItemValueFloat Gold(float v) {
    return {ItemID::Gold, v};
}
const ItemValueFloat kVideo{ItemID::Ads, 1};

// The fraction counts in the check but not in the spending: 1.5 is refused with 1 and takes 1 from
// 2. Equal items are added up first, so 300 twice needs 600 and fails with 500, though each part
// alone would fit. A negative amount and a missing video fail without a notice. A Gold reward of
// 50 is not credited by Buy, hence 0 after spending 100. In the mixed price 80 - 30 leaves 50, and
// when the gold is short no video is charged.
INSTANTIATE_TEST_SUITE_P(
    Prices, PriceTest,
    ::testing::Values(
        PriceCase{"empty price", 10, {}, {}, VideoSetting::None, true, 10, nullptr},
        PriceCase{"1.5 with 1", 1, {Gold(1.5f)}, {}, VideoSetting::None, false, 1, "Insufficient  Gold !"},
        PriceCase{"1.5 with 2 spends 1", 2, {Gold(1.5f)}, {}, VideoSetting::None, true, 1, nullptr},
        PriceCase{"300 twice with 500",
                  500,
                  {Gold(300), Gold(300)},
                  {},
                  VideoSetting::None,
                  false,
                  500,
                  "Insufficient  Gold !"},
        PriceCase{
            "300 twice with 600", 600, {Gold(300), Gold(300)}, {}, VideoSetting::None, true, 0, nullptr},
        PriceCase{"negative amount", 10, {Gold(-50)}, {}, VideoSetting::None, false, 10, nullptr},
        PriceCase{"RemoveAds reward granted",
                  100,
                  {Gold(100)},
                  {{ItemID::RemoveAds, 1}},
                  VideoSetting::None,
                  true,
                  0,
                  nullptr,
                  1},
        PriceCase{"other rewards left to the caller",
                  100,
                  {Gold(100)},
                  {{ItemID::Gold, 50}},
                  VideoSetting::None,
                  true,
                  0,
                  nullptr},
        PriceCase{"video watched",
                  0,
                  {kVideo},
                  {{ItemID::RemoveAds, 1}},
                  VideoSetting::Watched,
                  true,
                  0,
                  nullptr,
                  1},
        PriceCase{
            "video and gold watched", 80, {kVideo, Gold(30)}, {}, VideoSetting::Watched, true, 50, nullptr},
        PriceCase{"video unavailable", 0, {kVideo}, {}, VideoSetting::Unavailable, false, 0, nullptr},
        PriceCase{"no ad manager", 0, {kVideo}, {}, VideoSetting::None, false, 0, nullptr},
        PriceCase{"video with gold short",
                  10,
                  {kVideo, Gold(30)},
                  {},
                  VideoSetting::Watched,
                  false,
                  10,
                  "Insufficient  Gold !"}),
    rowfall::test::ParamName());

// Tests on this class have no table row, so GetParam() must not be called in them.
class BuyManagerTest : public PriceTest {};

TEST_F(BuyManagerTest, ASecondBuyWhileAVideoWaitsIsRefused) {
    Ads(QuickNetwork());
    user->Set(ItemID::Gold, 100);
    std::vector<std::string> results;
    buy->Buy({kVideo}, {{ItemID::RemoveAds, 1}},
             [&](bool ok) { results.push_back(ok ? "first paid" : "first not"); });
    // Without a waiting first request the second call would prove nothing, so the test stops here.
    ASSERT_TRUE(buy->waitingVideo());
    buy->Buy({Gold(40)}, {}, [&](bool ok) { results.push_back(ok ? "second paid" : "second not"); });
    // The refusal arrives inside the second Buy, before the video ends: requests are not queued.
    EXPECT_EQ(results, (std::vector<std::string>{"second not"}));
    WatchToTheEnd();
    EXPECT_EQ(results, (std::vector<std::string>{"second not", "first paid"}));
    EXPECT_EQ(user->Get(ItemID::Gold), 100) << "the refused price spent nothing";
    EXPECT_EQ(user->Get(ItemID::RemoveAds), 1);
}

// Calling an empty std::function throws, so each failing path has to check for a completion first.
// The three calls fail for short gold, no ad manager and a negative amount, and the first one
// alone raises a notice.
TEST_F(BuyManagerTest, AFailureWithoutACompletionIsSafe) {
    user->Set(ItemID::Gold, 0);
    buy->Buy({Gold(100)}, {}, {});
    buy->Buy({kVideo}, {}, {});
    buy->Buy({Gold(-1)}, {}, {});
    EXPECT_EQ(notices.size(), 1u);
    EXPECT_EQ(user->Get(ItemID::Gold), 0);
}

// The underscore in the second item's name turns into a blank. The two blanks after "Insufficient"
// belong to the expected text.
TEST_F(BuyManagerTest, TheNoticeReadsUnderscoresAsBlanks) {
    EXPECT_EQ(BuyManager::InsufficientMessage(ItemID::Gold), "Insufficient  Gold !");
    EXPECT_EQ(BuyManager::InsufficientMessage(ItemID::IronSource_Consent),
              "Insufficient  IronSource Consent !");
}

}  // namespace
