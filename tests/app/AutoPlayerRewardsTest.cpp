// The scripted player in the loaded game scene takes what a player would take on the way: a complete
// collection entry, and the gift after a lost level when a video plays.
#include <cstdio>
#include <memory>

#include "app/AutoPlayer.h"
#include "board/GameManager.h"
#include "data/CollectionManager.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "screens/PopupManager.h"
#include "tests/app/GameSceneAppFixture.h"

namespace app_test {
namespace {

class AutoPlayerRewardsTest : public GameSceneAppTest {
protected:
    void TearDown() override {
        GameManager::isWinning = true;
        GameSceneAppTest::TearDown();
    }
    // Ticks the player before each frame until `done` holds (at most `frames` frames).
    template <class Done>
    bool PlayUntil(Done done, int frames) {
        std::unique_ptr<std::FILE, int (*)(std::FILE*)> out(std::tmpfile(), &std::fclose);
        app::AutoPlayer player(1, out.get());
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            player.Tick();
            Frames(1, kDt);
        }
        return done();
    }
    bool GiftShown() const {
        for (engine::Button* b : {screen->conQuaLeft.get(), screen->conQuaRight.get()})
            if (b && b->gameObject()->activeSelf()) return true;
        return false;
    }
};

TEST_F(AutoPlayerRewardsTest, ClaimsACompleteCollectionEntry) {
    User::Instance().UnlockHero(ItemID::K);
    LoadGameScene();
    ASSERT_TRUE(screen->noticeCollection->activeSelf());
    CollectionManager* collection = CollectionManager::Instance();
    ASSERT_NE(collection, nullptr);
    EXPECT_TRUE(
        PlayUntil([collection] { return collection->GetUserCollection(ItemID::K)->IsClaimed(); }, 600));
    EXPECT_FALSE(collection->GetUserCollection(ItemID::C)->IsClaimed()) << "C is still locked";
    EXPECT_TRUE(PlayUntil([this] { return !popups->IsPopupActive(PopupID::PopupCollection); }, 600));
    EXPECT_FALSE(screen->noticeCollection->activeSelf());
}

TEST_F(AutoPlayerRewardsTest, TakesTheGiftAfterALostLevel) {
    UseVideos("complete");
    GameManager::isWinning = false;
    LoadGameScene();
    ASSERT_TRUE(GiftShown());
    const int before = User::Instance()[ItemID::Gold];
    const int gift = screen->quaGold;
    EXPECT_TRUE(PlayUntil([this] { return !GiftShown(); }, 60 * 20));
    EXPECT_EQ(User::Instance()[ItemID::Gold], before + gift) << "the gift comes before any purchase";
}

}  // namespace
}  // namespace app_test
