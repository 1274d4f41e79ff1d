// Hero buying and revival on the game screen: prices, credits, the cells heroes take, the buttons'
// modes and the rule that the board changes only before the battle.
#include <functional>
#include <string>
#include <vector>

#include "data/ItemType.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "framework/DataPersistent.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

// Both kinds follow the same buying rules but keep separate prices, credits, buttons and waiting
// lists. The fixture's helpers pick the right set from the flag, so each test is written once and
// runs for both.
struct Kind {
    const char* name;
    bool melee;
};
const Kind kKinds[] = {{"Melee", true}, {"Ranged", false}};

class BuyKindTest : public GameSceneTest, public ::testing::WithParamInterface<Kind> {
protected:
    bool melee() const { return GetParam().melee; }
    // Calls the handler directly, past the button, so a test can try a purchase while the button
    // is hidden or offers a video.
    void Buy() { melee() ? screen->OnBuyMeele() : screen->OnBuyRange(); }
    int ProfilePrice() const {
        return melee() ? User::Instance().GoldBuyMeele() : User::Instance().GoldBuyRange();
    }
    // Purchases owed to the player, each paid without gold. A video's hero that finds no free cell
    // ends up here.
    int Credit() const {
        return melee() ? User::Instance().ThuaSlotMeeleAds() : User::Instance().ThuaSlotRangeAds();
    }
    void SetCredit(int v) const {
        melee() ? User::Instance().SetThuaSlotMeeleAds(v) : User::Instance().SetThuaSlotRangeAds(v);
    }
    const engine::Ref<engine::Button>& Button() const {
        return melee() ? screen->btnBuyMeele : screen->btnBuyRange;
    }
    std::string PriceText() const { return TextOf(melee() ? screen->txtGoldMeele : screen->txtGoldRange); }
    // The badge must be visible through all its parents; a missing badge object counts as not
    // shown.
    bool VideoBadge() const {
        const auto& extra = melee() ? screen->extraMeele : screen->extraRange;
        return extra.get() && extra->activeInHierarchy();
    }
    ItemID Hero() const { return melee() ? screen->meeleID : screen->rangeID; }
    // Counts the kind's current hero in the profile's formation, not on the board, so it shows
    // what a purchase has recorded.
    size_t Heroes() const {
        size_t n = 0;
        for (ItemID id : User::Instance().doiHinh().quanIDs)
            if (id == Hero()) ++n;
        return n;
    }
};

TEST_P(BuyKindTest, EachGoldPurchaseRaisesThePriceBy128) {
    TutorialDone();
    // Enough for all three purchases, so the button stays in its gold mode and keeps showing a
    // number.
    SetGold(100000);
    MakeScene();
    std::vector<std::string> shown;
    std::vector<int> spent;
    for (int i = 0; i < 3; ++i) {
        // The price is read before the click, so that the amount shown can be compared with the
        // amount the same click takes.
        shown.push_back(PriceText());
        const int before = Gold();
        Click(Button());
        spent.push_back(before - Gold());
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"288", "416", "544"}));
    EXPECT_EQ(spent, (std::vector<int>{288, 416, 544}));
    // 288 + 3 x 128 = 672 is the price waiting for the fourth purchase.
    EXPECT_EQ(ProfilePrice(), 672);
    EXPECT_EQ(Heroes(), 3u);
}

// A kill between the steps of a purchase would lose the gold without the hero: the profile on disk
// goes from before the purchase to after it in one write.
TEST_P(BuyKindTest, APurchaseReachesTheDiskInOneSave) {
    TutorialDone();
    SetGold(1000);
    MakeScene();
    // Must match the path in the save's log line exactly, since the count below looks for the
    // whole message.
    const std::string profile = (engine::Application::persistentDataPath() / User::UserDataPath).string();
    engine::LogCapture log;
    Click(Button());
    EXPECT_EQ(log.Count("Saving " + profile + " success!"), 1u);
    // Reads the file back instead of the profile in memory, which would look right even if nothing
    // had been written.
    const auto disk = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
    ASSERT_TRUE(disk.has_value());
    // 1000 - 288 = 712, and the price beside it has already moved to 416: payment, price and hero
    // are in the same file.
    EXPECT_EQ(disk->items.at(ItemID::Gold), 712);
    EXPECT_EQ(melee() ? disk->_goldBuyMeele : disk->_goldBuyRange, 416);
    EXPECT_EQ(disk->doiHinh.quanIDs, User::Instance().doiHinh().quanIDs);
    // Comparing the whole profile catches any field changed in memory after the save.
    EXPECT_EQ(*disk, User::Instance().userData);
}

TEST_P(BuyKindTest, TooLittleGoldForTheNextBuyOffersTheVideoAndNeverGoesBelowZero) {
    TutorialDone();
    // Pays the first price of 288 but leaves 224, less than the next price of 416.
    SetGold(512);
    MakeScene();
    Click(Button());
    EXPECT_EQ(Gold(), 224);
    EXPECT_EQ(Heroes(), 1u);
    EXPECT_EQ(PriceText(), "FREE");
    EXPECT_TRUE(VideoBadge());
    // A gold purchase reached some other way still cannot be paid.
    Buy();
    EXPECT_EQ(Gold(), 224);
    EXPECT_EQ(Heroes(), 1u);
    EXPECT_EQ(ProfilePrice(), 416);
}

TEST_P(BuyKindTest, EachHeldCreditPaysForOnePurchase) {
    TutorialDone();
    // Credits are set before the scene is built, so the button's first state already takes them
    // into account.
    SetCredit(2);
    SetGold(0);
    MakeScene();
    // A held credit comes before the video offer: even without gold the button shows a price of
    // zero and no badge.
    EXPECT_EQ(PriceText(), "0");
    EXPECT_FALSE(VideoBadge());
    Click(Button());
    EXPECT_EQ(Credit(), 1) << "one credit spent, the other still owed";
    EXPECT_EQ(Heroes(), 1u);
    Click(Button());
    EXPECT_EQ(Credit(), 0);
    EXPECT_EQ(Heroes(), 2u);
    EXPECT_EQ(Gold(), 0);
    EXPECT_EQ(ProfilePrice(), 288) << "purchases on credit leave the price";
    // With the last credit gone and no gold, the button falls back to the video offer.
    EXPECT_EQ(PriceText(), "FREE");
}

TEST_P(BuyKindTest, AClaimAfterAVideoWithNoCellLeftBecomesACredit) {
    TutorialDone();
    // The formation has to be filled before the scene is made, because the board is built from it.
    FillBoardBut({int2(0, 1)});
    SetGold(0);
    MakeScene();
    // Marks the claims as paid by a video. Without this flag a claim that finds no cell owes
    // nothing, as the full-board test shows.
    User::Instance().SetIsWatchAdsBuyUnit(true);
    const size_t before = FormationSize();
    // A video pays two heroes: one cell takes the first, the second is owed.
    for (int i = 0; i < 2; ++i) melee() ? screen->ClaimMeele() : screen->ClaimRange();
    EXPECT_EQ(FormationSize(), before + 1);
    EXPECT_EQ(UnitAt(int2(0, 1))->id, Hero());
    EXPECT_EQ(Credit(), 1);
    // The flag is used up by the claims, so a later claim cannot turn into another credit.
    EXPECT_FALSE(User::Instance().IsWatchAdsBuyUnit());
    EXPECT_FALSE(Shown(Button().get())) << "no free cell, no buy button";
}

TEST_P(BuyKindTest, AFailedVideoBuysNothingAndKeepsTheVideoFlag) {
    TutorialDone();
    // No gold and no credit is what puts the button in its video mode.
    SetGold(0);
    MakeScene();
    ASSERT_EQ(PriceText(), "FREE");
    Click(Button());
    EXPECT_EQ(Heroes(), 0u);
    EXPECT_EQ(Credit(), 0);
    // The click raised the flag, and a video that pays nothing leaves it raised.
    EXPECT_TRUE(User::Instance().IsWatchAdsBuyUnit());
}

TEST_P(BuyKindTest, AFullBoardHidesTheButtonAndAPurchaseCostsNothing) {
    TutorialDone();
    FillBoardBut({});
    SetGold(1000);
    MakeScene();
    EXPECT_FALSE(Shown(Button().get()));
    // The button is hidden, so the handler is called directly; it must find that no cell is free
    // before it takes gold or raises the price.
    Buy();
    EXPECT_EQ(Gold(), 1000);
    EXPECT_EQ(ProfilePrice(), 288);
    // A claim or a revival with no cell and no video behind it places nothing and owes nothing.
    const size_t before = FormationSize();
    (melee() ? screen->meeleHeroDeadID : screen->rangerHeroDeadID).emplace_back(Hero(), int2(1, 1));
    melee() ? screen->ClaimMeele() : screen->ClaimRange();
    melee() ? screen->BuyMeeleFree() : screen->BuyRangerFree();
    EXPECT_EQ(FormationSize(), before);
    EXPECT_EQ(Credit(), 0);
    // The hero that could not be placed stays in the waiting list and is not lost.
    EXPECT_EQ((melee() ? screen->meeleHeroDeadID : screen->rangerHeroDeadID).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Kinds, BuyKindTest, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

// The cells left free when the hero is bought, and the one it must take. The tutorial flag matters
// because a melee hero has a preferred cell until the tutorial is done.
struct CellCase {
    const char* name;
    bool melee;
    bool tutorialDone;
    std::vector<int2> empty;
    int2 expected;
};

class BuyCellTest : public GameSceneTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(BuyCellTest, TheHeroTakesItsKindsCell) {
    const CellCase& c = GetParam();
    if (c.tutorialDone) TutorialDone();
    FillBoardBut(c.empty);
    SetGold(1000);
    MakeScene();
    c.melee ? screen->OnBuyMeele() : screen->OnBuyRange();
    const ItemID hero = c.melee ? screen->meeleID : screen->rangeID;
    MainCharacter* unit = UnitAt(c.expected);
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, hero);
    // A purchase appends to the formation, so the new hero's cell and id are the last entries of
    // the two parallel lists.
    EXPECT_EQ(User::Instance().doiHinh().quanSlots.back(), c.expected);
    EXPECT_EQ(User::Instance().doiHinh().quanIDs.back(), hero);
}

// Melee heroes take the free cell in the highest row, and the lowest x within it: of (4,1), (1,1)
// and (0,0) the choice is (1,1). Ranged heroes take the lowest row. Before the tutorial is done a
// melee hero goes to (2,0) although (0,2) is further forward; with (2,0) taken, the usual rule
// gives (4,1).
INSTANTIATE_TEST_SUITE_P(
    Cells, BuyCellTest,
    ::testing::Values(CellCase{"MeleeFront", true, true, {int2(1, 0), int2(3, 2)}, int2(3, 2)},
                      CellCase{"RangedRear", false, true, {int2(1, 0), int2(3, 2)}, int2(1, 0)},
                      CellCase{
                          "MeleeFirstOfTheRow", true, true, {int2(4, 1), int2(1, 1), int2(0, 0)}, int2(1, 1)},
                      CellCase{"MeleeBeforeTheTutorial", true, false, {int2(2, 0), int2(0, 2)}, int2(2, 0)},
                      CellCase{"RangedBeforeTheTutorial", false, false, {int2(0, 0), int2(2, 0)}, int2(0, 0)},
                      CellCase{"MeleeTutorialCellTaken", true, false, {int2(0, 0), int2(4, 1)}, int2(4, 1)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, RevivingTheLastWaitingHeroPutsTheBuyButtonBackInItsGoldMode) {
    TutorialDone();
    // Below the price of 288, so the buy button can only offer a video once nobody waits.
    SetGold(100);
    const std::pair<ItemID, int2> dead{ItemID::C, int2(4, 2)};
    // The hero is put in the melee list by hand below, so its id must really be a melee one.
    ASSERT_TRUE(ItemType::IsMeele(dead.first));
    // Two free cells: the revived hero takes one, and the other keeps the buy button visible,
    // since a full board hides it.
    FillBoardBut({int2(0, 1), int2(1, 1)});
    MakeScene();
    // A hero that found no cell when the level started.
    User::Instance().AddHeroDead(dead.first, dead.second);
    screen->meeleHeroDeadID.push_back(dead);
    // The waiting list was changed behind the screen's back, so its icons and buttons have to be
    // brought up to date by hand.
    screen->ShowFreeIcons();
    screen->Refresh();
    ASSERT_EQ(screen->meeleHeroDeadID.size(), 1u);
    EXPECT_TRUE(Shown(screen->btnBuyMeeleFree.get()));
    // While the hero waits the price shows, but too little gold cannot pay it.
    EXPECT_EQ(TextOf(screen->txtGoldMeele), "288");
    EXPECT_FALSE(screen->btnBuyMeele->IsInteractable());
    screen->OnBuyMeele();
    EXPECT_EQ(Gold(), 100);

    Click(screen->btnBuyMeeleFree);
    EXPECT_TRUE(screen->meeleHeroDeadID.empty());
    // The profile keeps its own list of waiting heroes; a revival must clear both, or the hero
    // would still be waiting there.
    EXPECT_TRUE(User::Instance().GetListDeadHeroID().empty());
    EXPECT_EQ(User::Instance().doiHinh().quanIDs.back(), dead.first);
    EXPECT_FALSE(Shown(screen->btnBuyMeeleFree.get()));
    EXPECT_TRUE(Shown(screen->btnBuyMeele.get()));
    // With the list empty and 100 gold the button goes from a disabled price to a usable video
    // offer.
    EXPECT_EQ(TextOf(screen->txtGoldMeele), "FREE");
    EXPECT_TRUE(screen->btnBuyMeele->IsInteractable());
    EXPECT_EQ(Gold(), 100);
}

// One way of changing the board, called on the screen directly so that no hidden or disabled
// button can stop it first.
struct BoardChange {
    const char* name;
    std::function<void(GameScene&)> act;
};

class BattleTest : public GameSceneTest, public ::testing::WithParamInterface<BoardChange> {};

TEST_P(BattleTest, NothingIsBoughtOrRevivedOnceTheBattleRuns) {
    TutorialDone();
    // Gold, free cells and waiting heroes are all at hand, so the running battle is the only thing
    // left to refuse the change.
    SetGold(5000);
    SetFormation({{ItemID::A, int2(0, 0)}});
    MakeScene();
    screen->meeleHeroDeadID.emplace_back(ItemID::A, int2(3, 3));
    screen->rangerHeroDeadID.emplace_back(screen->rangeID, int2(3, 3));
    manager->SetState(GameState::Playing);
    // Cleared here so that the last check shows whether a video handler got as far as raising it.
    User::Instance().SetIsWatchAdsBuyUnit(false);
    GetParam().act(*screen);
    EXPECT_EQ(Gold(), 5000);
    EXPECT_EQ(FormationSize(), 1u);
    EXPECT_EQ(screen->meeleHeroDeadID.size(), 1u);
    EXPECT_EQ(screen->rangerHeroDeadID.size(), 1u);
    EXPECT_FALSE(User::Instance().IsWatchAdsBuyUnit());
}

INSTANTIATE_TEST_SUITE_P(
    Changes, BattleTest,
    ::testing::Values(BoardChange{"BuyMelee", [](GameScene& s) { s.OnBuyMeele(); }},
                      BoardChange{"BuyRanged", [](GameScene& s) { s.OnBuyRange(); }},
                      BoardChange{"VideoMelee", [](GameScene& s) { s.OnBuyAdsMeele(); }},
                      BoardChange{"VideoRanged", [](GameScene& s) { s.OnBuyAdsRange(); }},
                      BoardChange{"ClaimMelee", [](GameScene& s) { s.ClaimMeele(); }},
                      BoardChange{"ReviveMelee", [](GameScene& s) { s.BuyMeeleFree(); }},
                      BoardChange{"ReviveRanged", [](GameScene& s) { s.BuyRangerFree(); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
