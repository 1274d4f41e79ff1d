// The shop's video gold: five videos a day with a wait between two, the day's end giving them back,
// the shop dot's notice once per change, and a damaged shop file that never pays a day twice.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "data/ScheduleTask.h"
#include "data/ShopManager.h"
#include "data/TimeSchedule.h"
#include "engine/core/Application.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/DataPersistent.h"
#include "framework/ILiveContent.h"
#include "screens/PopupNotice.h"
#include "screens/PopupShop.h"
#include "screens/PopupTemplates.h"
#include "screens/ShopAdsCellView.h"
#include "tests/screens/WheelFixture.h"

namespace {

// Runs the shop on a clock the test owns: TimeSchedule reads now through a callback, so hours pass
// by changing one field and running a frame. The tests call shop->Init() themselves, which lets
// one of them put a damaged file in place first.
class PopupShopTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        // Installed before the world and the schedule are made, so that they start from the test's
        // time and not the machine's.
        TimeSchedule::SetClock([this] { return now; });
        MakeWorld(
            {PopupShop::CreateTemplate(), ShopAdsCellView::CreateTemplate(), PopupNotice::CreateTemplate()});
        engine::GameObject::Create("TimeSchedule")->AddComponent<TimeSchedule>()->Init();
        shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
        noticeSub = GameEvent::OnShopNotice.AddListener([this] { ++notices; });
    }
    void TearDown() override {
        // The listener and the clock both capture this, so they are dropped before the fixture
        // goes away.
        noticeSub = {};
        TimeSchedule::SetClock({});
        WheelTest::TearDown();
    }
    // Opens the shop and returns its one cell, wired to a fake video. It returns null when the
    // popup is missing or holds any other number of cells, so callers must assert on the result
    // before using it.
    ShopAdsCellView* OpenShop() {
        popups->Open(PopupID::PopupShop, {});
        auto* popup = popups->GetPopup<PopupShop>(PopupID::PopupShop);
        EXPECT_NE(popup, nullptr);
        if (!popup || popup->shopAdsCellViews.size() != 1) return nullptr;
        ShopAdsCellView* cell = popup->shopAdsCellViews[0].get();
        // Not a multiple of five on purpose: 1003 / 5 gives 200 in whole numbers, so a claim adds
        // 1000 and the remaining 3 are dropped.
        cell->reward = 1003;
        // Answers inside the call, so a claim is settled by the time onClick.Invoke() returns.
        // videoPlays is read when the video is asked for, so a test may change it after opening
        // the shop.
        cell->showVideo = [this](AdLocation at, ShopAdsCellView::Callback ok,
                                 ShopAdsCellView::Callback fail) {
            asked.push_back(at);
            if (videoPlays)
                ok();
            else
                fail();
        };
        return cell;
    }
    // Moves the clock on and lets a frame see it.
    void Pass(double seconds) {
        now = now.AddSeconds(seconds);
        Frames(1);
    }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    static std::string Text(const engine::Ref<engine::Text>& t) { return t ? t->text() : ""; }
    // Reads the count from the file, not from ShopManager's memory, so that a change that was
    // never written is caught. With no record to read it gives -1, which cannot be confused with a
    // day of 0 videos.
    static int SavedCount() {
        auto read = DataPersistent::ReadDataExist<UserShopData>(ShopManager::Path, true);
        return read ? read->adsWatchToday : -1;
    }

    // Ten in the morning leaves 14 hours of the day, more than the waits and pauses of the tests
    // that must stay within one day.
    DateTime now = DateTime::FromCivil(2027, 6, 1, 10);
    ShopManager* shop = nullptr;
    int notices = 0;
    bool videoPlays = true;
    std::vector<AdLocation> asked;
    engine::Subscription noticeSub;
};

TEST_F(PopupShopTest, AFirstStartWritesANewDayAndTheCellReadsNoneWatched) {
    shop->Init();
    EXPECT_EQ(SavedCount(), 0);
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(Text(cell->txtRemainToday), "Remaining Today : 0/5");
    EXPECT_TRUE(cell->btnClaim->interactable());
}

TEST_F(PopupShopTest, FiveVideosLockUntilTheDayEnds) {
    shop->Init();
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    const int before = Gold();
    for (int video = 1; video <= 5; ++video) {
        ASSERT_TRUE(cell->btnClaim->interactable()) << "video " << video;
        cell->btnClaim->onClick.Invoke();
        EXPECT_EQ(shop->AdsWatchToday(), video);
        EXPECT_EQ(SavedCount(), video);
        EXPECT_EQ(Gold(), before + video * 1000) << "five parts of 200; the remainder is lost";
        Frames(1);
        EXPECT_FALSE(cell->btnClaim->interactable()) << "waiting after video " << video;
        // Invoke() is called on a button that is not interactable, so the claim has to be refused
        // behind the button as well.
        cell->btnClaim->onClick.Invoke();
        EXPECT_EQ(shop->AdsWatchToday(), video) << "a tap while waiting does nothing";
        // Five minutes end the wait. None is passed after the fifth video, so the loop takes 4 * 5
        // = 20 minutes and ends at 10:20.
        if (video < 5) Pass(5 * 60);
    }
    EXPECT_EQ(Text(cell->txtRemainToday), "Remaining Today : 5/5");
    EXPECT_EQ(asked, std::vector<AdLocation>(5, AdLocation::AdsUpgradeSkill));
    // The rest of the day, hours past the wait: still locked, and the day's time left shows.
    Pass(6 * 3600);
    EXPECT_FALSE(cell->btnClaim->interactable());
    // Called directly, past the locked button: the day's limit must hold here too, and no sixth
    // video may be asked for.
    cell->OnAds();
    EXPECT_EQ(asked.size(), 5u);
    // 10:20 plus six hours is 16:20, or 58800 seconds into the day, which leaves 86400 - 58800 =
    // 27600.
    EXPECT_EQ(Text(cell->txtResetTime),
              "Reset Time: " + TimeSchedule::GetStringTime(86400.0 - (16 * 3600 + 20 * 60)));
    // Midnight gives the day back, once.
    const int noticesBefore = notices;
    now = DateTime::FromCivil(2027, 6, 2, 0, 0, 1);
    // Several frames instead of one, so that a day given back again on a later frame would raise
    // the notice count past one.
    Frames(5);
    EXPECT_EQ(shop->AdsWatchToday(), 0);
    EXPECT_EQ(SavedCount(), 0);
    EXPECT_TRUE(cell->btnClaim->interactable());
    EXPECT_EQ(Text(cell->txtRemainToday), "Remaining Today : 0/5");
    EXPECT_EQ(notices, noticesBefore + 1);
}

TEST_F(PopupShopTest, AStoppedDailyTimerIsStartedSoTheDayStillEnds) {
    ShopManager::Instance()->Init();
    shop->SetAdsWatchToday(ShopManager::MaxAdsPerDay);
    // Stopped before the shop opens, because opening it is what has to start the timer again.
    TimeSchedule::Instance()->GetScheduleTask(ScheduleID::AdsWatchToday)->started = false;
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    ASSERT_TRUE(cell->adsWatchToday->started);
    // Jumps 23 hours in one step, so the day's end is found from the clock and not by meeting
    // midnight on a frame.
    now = DateTime::FromCivil(2027, 6, 2, 9);
    Frames(1);
    EXPECT_EQ(shop->AdsWatchToday(), 0);
    EXPECT_TRUE(cell->btnClaim->interactable());
}

TEST_F(PopupShopTest, TheEndOfAWaitIsNoticedOnceNotEveryFrame) {
    shop->Init();
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    cell->btnClaim->onClick.Invoke();
    // Taken after the claim, so that notices raised by the claim itself do not count.
    const int afterClaim = notices;
    Pass(4 * 60);
    EXPECT_EQ(Text(cell->txtResetTime), "Reset Time: " + TimeSchedule::GetStringTime(60));
    EXPECT_EQ(notices, afterClaim);
    // 240 + 61 = 301 seconds, one past the five minutes. The 20 frames after it would each add a
    // notice if the end of the wait were reported per frame.
    Pass(61);
    Frames(20);
    EXPECT_EQ(notices, afterClaim + 1);
    EXPECT_TRUE(cell->btnClaim->interactable());
    EXPECT_EQ(Text(cell->txtResetTime), "");
}

TEST_F(PopupShopTest, AFailedVideoCountsNothingAndSaysSo) {
    shop->Init();
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    videoPlays = false;
    const int before = Gold();
    cell->btnClaim->onClick.Invoke();
    EXPECT_EQ(shop->AdsWatchToday(), 0);
    EXPECT_EQ(Gold(), before);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    // A failed video starts no wait either, so the player can try again at once.
    EXPECT_TRUE(cell->btnClaim->interactable());
}

TEST_F(PopupShopTest, AnUnreadableShopFileIsKeptAsideAndReadAsTheDaysLimit) {
    const std::filesystem::path file = DataPersistent::ResolvePath(ShopManager::Path, true);
    // The stream is a temporary: it is flushed and closed at the end of this statement, before
    // Init() reads the file.
    std::ofstream(file, std::ios::binary) << "not a shop record";
    shop->Init();
    EXPECT_EQ(shop->AdsWatchToday(), ShopManager::MaxAdsPerDay);
    // The limit is also written back, so another start on the same day reads five videos watched
    // and not a fresh day.
    EXPECT_EQ(SavedCount(), ShopManager::MaxAdsPerDay);
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".corrupt"));
    ShopAdsCellView* cell = OpenShop();
    ASSERT_NE(cell, nullptr);
    const int before = Gold();
    cell->OnAds();
    Frames(1);
    EXPECT_TRUE(asked.empty());
    EXPECT_EQ(Gold(), before);
    EXPECT_FALSE(cell->btnClaim->interactable());
}

TEST_F(PopupShopTest, AShownAgainShopBuildsOneFreshCell) {
    shop->Init();
    ShopAdsCellView* first = OpenShop();
    ASSERT_NE(first, nullptr);
    popups->GetPopup<PopupShop>(PopupID::PopupShop)->Close();
    // Gives the close time to finish before the shop is opened again.
    Seconds(1.0);
    ShopAdsCellView* second = OpenShop();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(popups->GetPopup<PopupShop>(PopupID::PopupShop)->shopAdsCellViews.size(), 1u);
    // Counts live cells everywhere, so an old cell that left the popup's list but was never
    // released is found too.
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<ShopAdsCellView>(), 1);
}

TEST_F(PopupShopTest, EverySpriteTheShopNamesExists) {
    ASSERT_GT(art::RegisterGameArt(), 0);
    const std::vector<engine::GameObject*> roots{PopupShop::CreateTemplate(),
                                                 ShopAdsCellView::CreateTemplate()};
    const auto sprites = PopupTemplates::SpritesNamed(roots);
    // Guards against an empty set, with which the loop below would pass without checking a sprite.
    EXPECT_TRUE(sprites.count("coin"));
    for (const std::string& s : sprites) EXPECT_TRUE(engine::SpriteLibrary::Contains(s)) << "no image " << s;
    // The sprite library is shared by the whole process, so the art is removed before other tests
    // run. The loop uses EXPECT, which does not return early and skip this.
    engine::SpriteLibrary::Clear();
}

}  // namespace
