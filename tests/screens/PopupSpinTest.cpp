// The reward wheel: the cell under the arrow, the payout in coins, one payment per level, the
// Back key, the spinning sound and what happens when the coins die on their way.
#include <algorithm>
#include <functional>
#include <vector>

#include "art/GameArt.h"
#include "board/GameManager.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Button.h"
#include "engine/ui/SkeletonGraphic.h"
#include "engine/ui/Text.h"
#include "framework/ILiveContent.h"
#include "framework/Item.h"
#include "framework/NumberUtils.h"
#include "screens/ItemMove.h"
#include "screens/PopupSpin.h"
#include "tests/screens/WheelFixture.h"

namespace {

struct AngleCase {
    float degrees;
    int cell;
};

class PopupSpinAngle : public ::testing::TestWithParam<AngleCase> {};

// Eight cells of 45 degrees are numbered against the angle, and a cell owns its upper edge: above
// 0 up to 45 is cell 7, above 45 up to 90 is cell 6. So 45 gives 7 and 45.1 gives 6. Angles wrap:
// -1 is 359 and gives 0, while 361 is 1 and gives 7. Exactly 0 counts as 360, cell 0.
TEST_P(PopupSpinAngle, TheArrowsAngleNamesItsCell) {
    EXPECT_EQ(PopupSpin::CellAtAngle(GetParam().degrees), GetParam().cell);
}

INSTANTIATE_TEST_SUITE_P(Cells, PopupSpinAngle,
                         ::testing::Values(AngleCase{0, 0}, AngleCase{1, 7}, AngleCase{45, 7},
                                           AngleCase{45.1f, 6}, AngleCase{270, 2}, AngleCase{315.5f, 0},
                                           AngleCase{-1, 0}, AngleCase{361, 7}));

// The parts add up to the sum: gold = coins * 50 + rest. For 120 that is two coins and 20. The
// coins stop at ten, so 1300 becomes 500 in coins and a rest of 800, and 30 has no coin at all.
struct PayoutCase {
    int gold;
    int coins;
    int rest;
};

// Adds to WheelTest a count of the loads of "GameScene", which is how the tests see that the wheel
// has led on to the next level, and that it did so once.
class PopupSpinTest : public WheelTest {
protected:
    void SetUp() override {
        WheelTest::SetUp();
        MakeWorld();
        engine::SceneManager::RegisterScene("GameScene", [this] { ++sceneLoads; });
    }
    // Hands win and reward over in the opening callback, so the popup has its data before the
    // first frame the test runs.
    PopupSpin* Open(bool win, int reward) {
        popups->OpenPopup<PopupSpin>(PopupID::PopupSpin,
                                     [win, reward](PopupSpin* p) { p->SetData(win, reward); });
        PopupSpin* spin = popups->GetPopup<PopupSpin>(PopupID::PopupSpin);
        EXPECT_NE(spin, nullptr);
        return spin;
    }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    // Throws the current User away and starts a new one, so the gold has to come from what was
    // saved. It replaces the instance for the rest of the test, so take other readings from memory
    // before it.
    static int SavedGold() {
        User::ResetInstance();
        User::Instance().Init();
        return Gold();
    }

    int sceneLoads = 0;
};

class PopupSpinPayout : public PopupSpinTest, public ::testing::WithParamInterface<PayoutCase> {};

TEST_P(PopupSpinPayout, PaysTheWholeSumAtOnceAndCountsItUpAsCoinsLand) {
    const PayoutCase c = GetParam();
    const PopupSpin::Split split = PopupSpin::SplitPayout(c.gold);
    EXPECT_EQ(split.coins, c.coins);
    EXPECT_EQ(split.rest, c.rest);

    // The wheel is kept over the next level's load (a small sum closes it within a second).
    engine::SceneManager::DontDestroyOnLoad(popups->canvas->gameObject());
    const int before = Gold();
    PopupSpin* spin = Open(true, c.gold);
    // Just past the two seconds after which the decline button shows.
    Seconds(2.1);
    spin->OnNoThanks();
    // The balance and the number on screen part here: User gets the whole sum at once, while
    // displayedGold climbs as coins land.
    EXPECT_EQ(Gold(), before + c.gold) << "credited when the payout starts";
    // Without a coin the rest is counted at once.
    EXPECT_EQ(spin->displayedGold, before + (c.coins > 0 ? 0 : c.gold));
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<ItemMove>(), c.coins > 0 ? 1 : 0);
    Seconds(1.05);
    // About a second in, only the first coin has landed, so one coin's value shows; a sum without
    // coins is already complete.
    EXPECT_EQ(spin->displayedGold, before + (c.coins > 0 ? PopupSpin::kCoinValue : c.gold));
    // Coins land 0.2 s apart, so ten need about two more seconds. By then the rest is counted too:
    // 1300 shows as 500 from coins plus 800.
    Seconds(0.2 * c.coins + 0.2);
    EXPECT_EQ(spin->displayedGold, before + c.gold);
    // One per coin and one for the rest, unless it falls in the last coin's 0.1 s sound window.
    EXPECT_GE(Plays("coin"), std::max(c.coins, 1));
    Seconds(0.6);
    EXPECT_EQ(sceneLoads, 1) << "the next level loads once the coins have landed";
    EXPECT_EQ(SavedGold(), before + c.gold);
}

INSTANTIATE_TEST_SUITE_P(Sums, PopupSpinPayout,
                         ::testing::Values(PayoutCase{30, 0, 30}, PayoutCase{50, 1, 0},
                                           PayoutCase{120, 2, 20}, PayoutCase{500, 10, 0},
                                           PayoutCase{1300, 10, 800}));

TEST_F(PopupSpinTest, TheFirstTurningFrameAppliesItsCell) {
    PopupSpin* spin = Open(true, 100);
    // -1 means that no cell has been applied yet, so the first frame counts as a change even if
    // the arrow starts on cell 0.
    EXPECT_EQ(spin->spinIdx(), -1);
    Frames(1);
    const int cell = spin->spinIdx();
    // Must stop the test on failure: cell is cast to size_t below, where -1 would become a huge
    // index.
    ASSERT_GE(cell, 0);
    EXPECT_EQ(cell, PopupSpin::CellAtAngle(spin->arrow->transform()->localEulerAngles().z));
    EXPECT_EQ(spin->mulReward, 100 * spin->muls[static_cast<size_t>(cell)]);
    EXPECT_TRUE(spin->lights[static_cast<size_t>(cell)]->activeSelf());
    EXPECT_EQ(spin->txtReward->text(), NumberUtils::ToKMB(spin->mulReward));
    EXPECT_EQ(spin->txtEarn->text(), "Collect +100");
}

// Answers of the video kept for the test to give.
struct HeldVideo {
    // Filled in only when the wheel asks for a video, so the cases begin with OnClaimClick()
    // before they call either one. Install() captures this, so the object must stay in place for
    // as long as the wheel may ask.
    PopupSpin::Callback ok, fail;
    void Install(PopupSpin* spin) {
        spin->showVideo = [this](AdLocation, PopupSpin::Callback s, PopupSpin::Callback f) {
            ok = std::move(s);
            fail = std::move(f);
        };
    }
};

struct OnceCase {
    const char* name;
    std::function<void(PopupSpin*, HeldVideo&)> act;
    bool multiplied;  // which sum is paid: the multiplied one or the plain one
};

class PopupSpinOnce : public PopupSpinTest, public ::testing::WithParamInterface<OnceCase> {};

// Plays one order of answers against a wheel and checks that a single sum is paid and a single
// level loaded, whichever answers come late or twice.
TEST_P(PopupSpinOnce, PaysAtMostOncePerLevel) {
    const int before = Gold();
    PopupSpin* spin = Open(false, 100);
    HeldVideo video;
    video.Install(spin);
    Seconds(2.1);
    // Read before acting, with no frame in between, so the arrow cannot move to another cell and a
    // claim pays exactly this sum.
    const int mul = spin->mulReward;
    GetParam().act(spin, video);
    // Long enough for the coins to land and the wheel to close, so a second payment or load would
    // have shown by now.
    Seconds(5.0);
    EXPECT_EQ(Gold(), before + (GetParam().multiplied ? mul : 100));
    EXPECT_EQ(sceneLoads, 1);
}

INSTANTIATE_TEST_SUITE_P(Answers, PopupSpinOnce,
                         ::testing::Values(OnceCase{"FailureThenLateSuccessThenDecline",
                                                    [](PopupSpin* s, HeldVideo& v) {
                                                        s->OnClaimClick();
                                                        v.fail();
                                                        // The failure has already settled this video, so a
                                                        // success after it pays nothing and the decline is
                                                        // still open to pay the plain 100.
                                                        v.ok();
                                                        s->OnNoThanks();
                                                    },
                                                    false},
                                           OnceCase{"SuccessThenDecline",
                                                    [](PopupSpin* s, HeldVideo& v) {
                                                        s->OnClaimClick();
                                                        v.ok();
                                                        // The claim has been paid, so declining adds neither
                                                        // the plain sum nor another level load.
                                                        s->OnNoThanks();
                                                    },
                                                    true},
                                           OnceCase{"DeclineThenLateSuccess",
                                                    [](PopupSpin* s, HeldVideo& v) {
                                                        s->OnClaimClick();
                                                        // Declining while the video is still out pays the
                                                        // plain sum and settles the level; the success that
                                                        // follows comes too late.
                                                        s->OnNoThanks();
                                                        v.ok();
                                                    },
                                                    false},
                                           OnceCase{"SuccessTwice",
                                                    [](PopupSpin* s, HeldVideo& v) {
                                                        s->OnClaimClick();
                                                        v.ok();
                                                        v.ok();
                                                        // Claims again after the payment. Whether or not
                                                        // this asks for a new video, the ok() after it must
                                                        // not pay.
                                                        s->OnClaimClick();
                                                        v.ok();
                                                    },
                                                    true}),
                         [](const ::testing::TestParamInfo<OnceCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them to be unique, which is why the cases are named
                             // without spaces.
                             return std::string(info.param.name);
                         });

TEST_F(PopupSpinTest, TheBackKeyLeavesTheWheelOpenAndUnpaid) {
    const int before = Gold();
    PopupSpin* spin = Open(true, 100);
    Frames(2);
    input.Back();
    // Longer than a close started by Back would need to show in isClosing() or in the scene count.
    Seconds(1.0);
    EXPECT_TRUE(spin->gameObject()->activeSelf());
    EXPECT_FALSE(spin->isClosing());
    EXPECT_EQ(Gold(), before);
    EXPECT_EQ(sceneLoads, 0);
}

TEST_F(PopupSpinTest, FailedVideosKeepOneSpinningLoopThatStopsWithTheWheel) {
    PopupSpin* spin = Open(true, 100);
    Frames(1);
    EXPECT_EQ(Sounding("luckyspin"), 1);
    // No ad network: every claim fails at once and the wheel turns again.
    for (int tap = 0; tap < 3; ++tap) {
        spin->OnClaimClick();
        EXPECT_TRUE(spin->isRotate());
        // Looks at each frame after the failed claim, since a loop started again beside the old
        // one would sound as 2, and a dropped one as 0.
        for (int f = 0; f < 4; ++f) {
            Frames(1);
            EXPECT_EQ(Sounding("luckyspin"), 1);
        }
    }
    EXPECT_FALSE(spin->paid());
    // The sound follows the turning state on the next frame, so a frame is run after each change
    // before listening.
    spin->SetIsRotate(false);
    Frames(1);
    EXPECT_EQ(Sounding("luckyspin"), 0);
    spin->SetIsRotate(true);
    Frames(1);
    EXPECT_EQ(Sounding("luckyspin"), 1);
}

TEST_F(PopupSpinTest, ACleanUpDuringThePayoutLosesNoGoldAndLiftsTheBlocker) {
    // Kept over the next level's load, to look at its blocker afterwards.
    engine::SceneManager::DontDestroyOnLoad(service->gameObject());
    const int before = Gold();
    PopupSpin* spin = Open(true, 1300);
    Seconds(2.1);
    spin->OnNoThanks();
    // Half a second in, the first coin is still on its way, as it lands after about one second.
    Seconds(0.5);
    EXPECT_TRUE(Blocked());
    // Kills the coins in flight. The gold survives because it was credited when the payout began,
    // not as coins landed.
    Kestor::GameCore::ILiveContent::KillEverything();
    EXPECT_EQ(SavedGold(), before + 1300);
    Seconds(3.0);
    // The blocker must be lifted even though no coin is left to report its landing. A lockCount of
    // 0 shows that locks and unlocks balanced, and the single load that the wheel still moved on.
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(service->lockCount, 0);
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(PopupSpinTest, AnOfferThatCannotOpenStillLoadsTheNextLevel) {
    // A level with a bonus-level record; no offer popup exists in this scene.
    const int level = GridCreator::Instance().levelBonusDatas.at(0).level;
    // The call form gives a value that can be assigned, where the square brackets are used here
    // for reading.
    User::Instance()(ItemID::PlayingLevel) = level;
    PopupSpin* spin = Open(true, 100);
    Seconds(2.1);
    spin->OnNoThanks();
    Seconds(3.0);
    // The level is marked although no popup could open, so the same offer does not come back and
    // the wheel does not wait for it.
    EXPECT_TRUE(GridCreator::GetLevelBossComplete(level)) << "offered once";
    EXPECT_EQ(sceneLoads, 1);
}

TEST_F(PopupSpinTest, EachHerosGraphicIsMadeOnceAndShownAlone) {
    PopupSpin* spin = Open(true, 100);
    ASSERT_EQ(spin->heroId, ItemID::A) << "no line-up: the first hero";
    engine::SkeletonGraphic* first = spin->skeletonGraphic.get();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->parent(), spin->heroTf.get());
    // Any hero other than the first will do; the two entries expected in spawnedHeros below depend
    // on the two ids being different.
    const ItemID other = CharacterDataManager::Instance().rangesMergerOrder.at(0).id;
    spin->ShowHeroGraphic(other, AnimID::Idle, CharacterDataManager::Instance().Get(other));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    spin->ShowHeroGraphic(ItemID::A, AnimID::Victory, CharacterDataManager::Instance().Get(ItemID::A));
    // Three showings, the opening one included, leave two graphics: the return to the first hero
    // finds its old graphic, the same pointer as before, and only switches which one is active.
    EXPECT_EQ(spin->spawnedHeros.size(), 2u);
    EXPECT_EQ(spin->spawnedHeros.at(ItemID::A).get(), first);
    EXPECT_TRUE(first->gameObject()->activeSelf());
    EXPECT_FALSE(spin->spawnedHeros.at(other)->gameObject()->activeSelf());
}

// The hero's interface skeleton draws the unit's own picture, not a flat square.
TEST_F(PopupSpinTest, TheHeroIsDrawnWithItsOwnPicture) {
    art::RegisterGameArt();
    Open(true, 100);
    Frames(1);
    int parts = 0;
    for (const engine::DrawItem& item : render_->lastFrame()) {
        if (item.kind != engine::DrawKind::Skeleton) continue;
        // Counted so that a frame without a skeleton fails the test instead of passing with
        // nothing checked.
        ++parts;
        EXPECT_TRUE(engine::SpriteLibrary::Contains(item.sprite)) << item.sprite;
    }
    EXPECT_GT(parts, 0) << "the hero is drawn";
    engine::SpriteLibrary::Clear();
}

TEST_F(PopupSpinTest, ConfettiFallsOnAWinUntilTheWheelCloses) {
    PopupSpin* spin = Open(true, 100);
    // Counts live items by id, so it finds confetti wherever in the scene it was attached.
    auto confetti = [] {
        return Kestor::GameCore::ILiveContent::Count<Zarnet::Item>(
            [](Zarnet::Item* i) { return i->id == ItemID::fx_hoa_giay; });
    };
    // With the 0.2 s further down this brackets the start: none at 0.9 s, one at 1.1 s.
    Seconds(0.9);
    EXPECT_EQ(confetti(), 0);
    Seconds(0.2);
    ASSERT_EQ(confetti(), 1);
    // The item's parent must be one of the wheel's confetti anchors; which one is left open, so
    // the search below accepts any of them.
    engine::Transform* at = Kestor::GameCore::ILiveContent::GetAll<Zarnet::Item>(
                                [](Zarnet::Item* i) { return i->id == ItemID::fx_hoa_giay; })
                                .front()
                                ->transform()
                                ->parent();
    bool onAnAnchor = false;
    for (const auto& anchor : spin->fxHoaGiayPos) onAnAnchor = onAnAnchor || anchor.get() == at;
    EXPECT_TRUE(onAnAnchor);
    spin->Close();
    // Closing twice in a row must still end in one scene load.
    spin->Close();
    Seconds(3.0);
    EXPECT_EQ(confetti(), 0);
    EXPECT_EQ(sceneLoads, 1) << "a second close leads nowhere";
}

TEST_F(PopupSpinTest, NoConfettiAfterALoss) {
    Open(false, 100);
    // Well past the one second at which a win would have shown its first confetti.
    Seconds(3.0);
    EXPECT_EQ(Kestor::GameCore::ILiveContent::Count<Zarnet::Item>(
                  [](Zarnet::Item* i) { return i->id == ItemID::fx_hoa_giay; }),
              0);
}

TEST_F(PopupSpinTest, ABonusLevelShowsTheCoinShowerUntilTheWheelCloses) {
    auto* manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
    // Set before the first frame, so the manager does not start a level of its own, and before the
    // wheel opens, since the shower is made on opening.
    manager->playsLevel = false;
    manager->isLevelBonus = true;
    Frames(1);
    PopupSpin* spin = Open(true, 100);
    Zarnet::Item* shower = spin->fx_coin.get();
    ASSERT_NE(shower, nullptr);
    EXPECT_EQ(shower->id, ItemID::fx_coin);
    EXPECT_EQ(shower->transform()->parent(), spin->fxCoinSpin.get());
    spin->Close();
    // No frame is run after Close(), so the shower must be released within that call. The item is
    // unregistered but still exists, which is why the pointer can be used here.
    EXPECT_FALSE(shower->IsRegistered()) << "killed back to its pool";
}

TEST_F(PopupSpinTest, TheDeclineButtonShowsAfterTwoSeconds) {
    PopupSpin* spin = Open(false, 100);
    // 1.9 s and then 2.1 s stand on either side of the two seconds, so a button that shows too
    // early fails as well as one that is late.
    Seconds(1.9);
    EXPECT_FALSE(spin->btnNoThanks->gameObject()->activeSelf());
    Seconds(0.2);
    EXPECT_TRUE(spin->btnNoThanks->gameObject()->activeSelf());
    EXPECT_TRUE(spin->titleLoseBG->activeSelf());
    EXPECT_FALSE(spin->titleWinBG->activeSelf());
}

// Strength is the place in the unit's own merge order, so melee1 wins although it comes first in
// the list. melee0 and ranged0 both have place 0; on such a tie the later one in the list wins,
// shown both ways round. An empty line-up gives ItemID::A.
TEST(PopupSpinHero, TheStrongestUnitShowsTheLaterOnATie) {
    const CharacterDataManager& r = CharacterDataManager::Instance();
    const ItemID melee0 = r.meelesMergerOrder.at(0).id, melee1 = r.meelesMergerOrder.at(1).id;
    const ItemID ranged0 = r.rangesMergerOrder.at(0).id;
    EXPECT_EQ(PopupSpin::StrongestHero({}), ItemID::A);
    EXPECT_EQ(PopupSpin::StrongestHero({melee1, melee0}), melee1);
    EXPECT_EQ(PopupSpin::StrongestHero({melee0, ranged0}), ranged0);
    EXPECT_EQ(PopupSpin::StrongestHero({ranged0, melee0}), melee0);
}

}  // namespace
