// The bonus-level offer: free or paid by level, its two answers, the Back key, and that the offer
// is recorded only once it is answered.
#include <algorithm>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "board/GameManager.h"
#include "data/GridCreator.h"
#include "data/ItemType.h"
#include "engine/core/Scene.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "framework/ILiveContent.h"
#include "framework/Item.h"
#include "screens/PopupBonusLevel.h"
#include "screens/PopupNotice.h"
#include "screens/PopupSpin.h"
#include "screens/PopupTemplates.h"
#include "tests/screens/WheelFixture.h"

namespace {

// None leaves a request unanswered, neither callback being called; the other two answer it within
// the call.
enum class Video { None, Fails, Plays };

// The offer runs in a real popup world with two seams: its video is answered by the test, and the
// game scene is replaced by a counter of loads. The usual order is to set the video, call Offer,
// answer it, and let time pass before looking at the results.
class PopupBonusLevelTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld({PopupBonusLevel::CreateTemplate(), PopupNotice::CreateTemplate()});
        engine::SceneManager::RegisterScene("GameScene", [this] { ++sceneLoads; });
        // The popups outlive the load an answer starts, so the test can look at them after it.
        engine::SceneManager::DontDestroyOnLoad(popups->canvas->gameObject());
        // The flag is static and outlives a test, so it is cleared both before and after each one.
        GameManager::isPlayLevelBonus = false;
    }
    void TearDown() override {
        GameManager::isPlayLevelBonus = false;
        WheelTest::TearDown();
    }
    // The offer's levels come from the game's own bonus table, so the tests do not repeat its
    // numbers. at() throws if the table is shorter than expected.
    static int RecordLevel(size_t i) { return GridCreator::Instance().levelBonusDatas.at(i).level; }
    // The playing level is written before the popup opens, as the offer is free or paid by level.
    // ASSERT macros cannot be used in a function that returns a value, so a missing popup is
    // reported here and the callers stop on the null pointer.
    PopupBonusLevel* Offer(int level) {
        User::Instance()(ItemID::PlayingLevel) = level;
        popups->Open(PopupID::PopupBonusLevel, {});
        auto* offer = popups->GetPopup<PopupBonusLevel>(PopupID::PopupBonusLevel);
        EXPECT_NE(offer, nullptr);
        if (offer)
            offer->showVideo = [this](AdLocation at, PopupBonusLevel::Callback ok,
                                      PopupBonusLevel::Callback fail) {
                // The request is noted before it is answered. The answer is read from the fixture
                // at that moment, so a test may change it after the offer is open.
                videoAsks.push_back(at);
                if (video == Video::Plays) ok();
                if (video == Video::Fails) fail();
            };
        return offer;
    }
    // Takes a Ref because the popup may be gone by the time it is asked about; a dead one counts
    // as not showing. So does one that is still active but already closing.
    static bool Showing(const engine::Ref<PopupBonusLevel>& offer) {
        return offer && offer->gameObject()->activeSelf() && !offer->isClosing();
    }
    bool NoticeOpen() const { return popups->IsPopupActive(PopupID::PopupNotice); }

    int sceneLoads = 0;
    Video video = Video::None;
    std::vector<AdLocation> videoAsks;
};

struct PlayCase {
    const char* name;
    size_t record;
    Video video;
    bool adsShown;
    bool played;
};

class PopupBonusLevelPlay : public PopupBonusLevelTest, public ::testing::WithParamInterface<PlayCase> {};

// In the free case the video is set to fail, so an offer that wrongly asked for one would neither
// start the level nor be recorded. A paid offer whose video fails must change nothing except open
// the notice.
TEST_P(PopupBonusLevelPlay, OnlyTheFirstRecordsLevelIsFreeAndAFailedVideoKeepsTheOffer) {
    const PlayCase c = GetParam();
    video = c.video;
    const int level = RecordLevel(c.record);
    PopupBonusLevel* offer = Offer(level);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->ads->activeSelf(), c.adsShown);
    EXPECT_EQ(PopupBonusLevel::IsFree(level), !c.adsShown);
    Frames(1);
    // The Ref is taken before the answer, since the raw pointer may dangle once the popup has
    // closed.
    engine::Ref<PopupBonusLevel> ref(offer);
    offer->btnPlay->onClick.Invoke();
    EXPECT_EQ(videoAsks.size(), c.adsShown ? 1u : 0u);
    if (!videoAsks.empty()) {
        EXPECT_EQ(videoAsks[0], AdLocation::UnlockSkill);
    }
    // Gives the scene load and the closing of the popup time to finish before their results are
    // read.
    Seconds(1.0);
    EXPECT_EQ(GameManager::isPlayLevelBonus, c.played);
    EXPECT_EQ(sceneLoads, c.played ? 1 : 0);
    EXPECT_EQ(GridCreator::GetLevelBossComplete(level), c.played) << "recorded once answered";
    EXPECT_EQ(NoticeOpen(), c.adsShown && c.video == Video::Fails);
    EXPECT_EQ(Showing(ref), !c.played) << "an answer ends the offer";
}

INSTANTIATE_TEST_SUITE_P(Offers, PopupBonusLevelPlay,
                         ::testing::Values(PlayCase{"FirstRecordFree", 0, Video::Fails, false, true},
                                           PlayCase{"LaterRecordPaid", 1, Video::Plays, true, true},
                                           PlayCase{"LaterRecordVideoFails", 1, Video::Fails, true, false}),
                         [](const ::testing::TestParamInfo<PlayCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(PopupBonusLevelTest, TheCloseButtonShowsAfterThreeSecondsAndDeclines) {
    // The flag starts raised, so that declining has to clear it; from false the check below would
    // hold without any work.
    GameManager::isPlayLevelBonus = true;
    const int level = RecordLevel(1);
    PopupBonusLevel* offer = Offer(level);
    ASSERT_NE(offer, nullptr);
    // 2.9 s is just short of the three seconds, and the next 0.2 s makes 3.1 s, just past them.
    Seconds(2.9);
    EXPECT_FALSE(offer->btnClose->gameObject()->activeSelf());
    Seconds(0.2);
    ASSERT_TRUE(offer->btnClose->gameObject()->activeSelf());
    engine::Ref<PopupBonusLevel> ref(offer);
    offer->btnClose->onClick.Invoke();
    // Play is pressed right after Close with no frame between. The second record is a paid one, so
    // a press that still counted would show up in videoAsks.
    offer->btnPlay->onClick.Invoke();
    Seconds(1.0);
    EXPECT_FALSE(GameManager::isPlayLevelBonus);
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_TRUE(videoAsks.empty()) << "a declined offer asks for nothing more";
    EXPECT_TRUE(GridCreator::GetLevelBossComplete(level));
    EXPECT_FALSE(Showing(ref));
}

TEST_F(PopupBonusLevelTest, TheBackKeyDeclinesRatherThanLeavingTheEndedLevel) {
    const int level = RecordLevel(0);
    PopupBonusLevel* offer = Offer(level);
    ASSERT_NE(offer, nullptr);
    Frames(2);
    engine::Ref<PopupBonusLevel> ref(offer);
    // Back must give the same result as declining: the scene is loaded, the offer is recorded and
    // the bonus flag stays down.
    input.Back();
    Seconds(1.0);
    EXPECT_FALSE(GameManager::isPlayLevelBonus);
    EXPECT_EQ(sceneLoads, 1);
    EXPECT_TRUE(GridCreator::GetLevelBossComplete(level));
    EXPECT_FALSE(Showing(ref));
}

TEST_F(PopupBonusLevelTest, FireworksGoOffEverySecondUntilTheAnswer) {
    PopupBonusLevel* offer = Offer(RecordLevel(0));
    ASSERT_NE(offer, nullptr);
    // Counts the live items whose id is in the fireworks list, so the other effects in the scene
    // do not matter.
    auto fireworks = [] {
        return Kestor::GameCore::ILiveContent::Count<Zarnet::Item>([](Zarnet::Item* i) {
            const auto& ids = ItemType::listFxFireWorks();
            return std::find(ids.begin(), ids.end(), i->id) != ids.end();
        });
    };
    Seconds(0.9);
    EXPECT_EQ(fireworks(), 0);
    Seconds(0.2);
    EXPECT_EQ(fireworks(), 1);
    // At about 2.1 s a second one has gone off and the first has ended, so the count is one again
    // and not two.
    Seconds(1.0);
    EXPECT_EQ(fireworks(), 1) << "each lives a second";
    offer->OnClosePopup();
    Seconds(3.0);
    EXPECT_LE(fireworks(), 1) << "none after the answer";
}

TEST_F(PopupBonusLevelTest, TheWheelLeavesTheOfferUnrecordedUntilItIsAnswered) {
    // The first record's offer is free. That matters because this popup is opened by the wheel and
    // not through Offer, so its video is not replaced by the test's.
    const int level = RecordLevel(0);
    User::Instance()(ItemID::PlayingLevel) = level;
    popups->OpenPopup<PopupSpin>(PopupID::PopupSpin, [](PopupSpin* p) { p->SetData(true, 100); });
    PopupSpin* spin = popups->GetPopup<PopupSpin>(PopupID::PopupSpin);
    ASSERT_NE(spin, nullptr);
    Seconds(2.1);
    spin->OnNoThanks();
    // Leaves time for the wheel to finish and hand over to the offer. The scene must not be loaded
    // yet, since the offer's answer decides what kind of level comes next.
    Seconds(3.0);
    ASSERT_TRUE(popups->IsPopupActive(PopupID::PopupBonusLevel));
    EXPECT_EQ(sceneLoads, 0);
    EXPECT_FALSE(GridCreator::GetLevelBossComplete(level)) << "a kill now must not lose the offer";
    popups->GetPopup<PopupBonusLevel>(PopupID::PopupBonusLevel)->OnPlayBonusLevel();
    Frames(1);
    EXPECT_TRUE(GridCreator::GetLevelBossComplete(level));
    EXPECT_TRUE(GameManager::isPlayLevelBonus);
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(PopupBonusLevelTest, EverySpriteTheOfferNamesExists) {
    // Without registered art the library would have no images to check against, so an empty
    // registration stops the test.
    ASSERT_GT(art::RegisterGameArt(), 0);
    std::vector<engine::GameObject*> roots{PopupBonusLevel::CreateTemplate()};
    for (const std::string& s : PopupTemplates::SpritesNamed(roots))
        EXPECT_TRUE(engine::SpriteLibrary::Contains(s)) << "no image " << s;
    // The library is shared by the whole program, so the images are taken out again for the tests
    // that follow.
    engine::SpriteLibrary::Clear();
}

}  // namespace
