// With no ad network every rewarded video fails exactly once and pays nothing, interstitials are
// refused, and the ads-allowed test follows the profile's RemoveAds count.
#include "services/AdsManager.h"

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "tests/data/ProfileFixture.h"

namespace {

class AdsManagerTest : public fixtures::ProfileTest {};

TEST_F(AdsManagerTest, VideoFailsOnceWithOrWithoutAManager) {
    Started();
    for (const bool withManager : {false, true}) {
        SCOPED_TRACE(withManager ? "manager in the scene" : "no manager");
        if (withManager) engine::GameObject::Create("Ads")->AddComponent<MyGame::AdsManager>()->Init();
        int paid = 0, failed = 0;
        MyGame::AdsManager::Video(
            AdLocation::Spin, [&] { ++paid; }, [&] { ++failed; });
        EXPECT_EQ(paid, 0);
        EXPECT_EQ(failed, 1);
        // Absent callbacks are fine.
        MyGame::AdsManager::Video(AdLocation::Spin, {}, {});
    }
}

TEST_F(AdsManagerTest, InterstitialIsRefusedWithItsFailure) {
    Started();
    auto* ads = engine::GameObject::Create("Ads")->AddComponent<MyGame::AdsManager>();
    int failed = 0, shown = 0;
    EXPECT_FALSE(ads->TryToShowInterstitial(
        "spin_no_thank", [&] { ++shown; }, [&] { ++failed; }));
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(ads->TryToShowInterstitial("Wave_2"));
}

TEST_F(AdsManagerTest, AdsAreAllowedUntilRemoved) {
    User& user = Started();
    EXPECT_TRUE(MyGame::AdsManager::IsSpamAds());
    user.Set(ItemID::RemoveAds, 1);
    EXPECT_FALSE(MyGame::AdsManager::IsSpamAds());
}

}  // namespace
