// The debug options on a running game scene and its profile.
#include "debug/SROptions.h"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "debug/DebugCommands.h"
#include "engine/core/Scene.h"
#include "tests/screens/GameSceneFixture.h"

namespace {

// The ceiling the gold count must stop at, 2147483647 for a 32-bit int.
constexpr int kMaxCount = std::numeric_limits<int>::max();

// Runs the options against a real scene and profile. The options object and hideUI are shared by
// the whole process, so they are put back to known values both before and after each test.
class SROptionsTest : public screens_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Reset();
        // Records every end of the level with its outcome, so a test can check how often it ended
        // as well as how.
        ends_ = GameEvent::OnEndGame.AddListener([this](bool win) { ends.push_back(win); });
    }
    void TearDown() override {
        // The listener captures this, so it is dropped first, before the base class takes the
        // scene down and while the fixture is still whole.
        ends_.Reset();
        Reset();
        GameSceneTest::TearDown();
    }
    // Writes the fields directly. Going through SetLevel would store the level in the profile and
    // load the game scene.
    static void Reset() {
        SROptions& o = SROptions::Current();
        o.orthaneID = ItemID::A;
        o.level = 0;
        o.levelBonus = 0;
        GameManager::hideUI = false;
    }
    static SROptions& Options() { return SROptions::Current(); }
    // Looks through all recorded analytics calls, including those from building the scene, unless
    // the test clears them first.
    static bool Sent(const std::string& event) {
        const auto& calls = FirebaseManager::Calls();
        return std::any_of(calls.begin(), calls.end(), [&](const auto& c) { return c.event == event; });
    }
    // Throws away the user in memory and initialises a new one, so the number returned is what had
    // been saved. The reloaded user stays in place for the rest of the test.
    static int SavedGold() {
        User::ResetInstance();
        User::Instance().Init();
        return Gold();
    }

    std::vector<bool> ends;
    engine::Subscription ends_;
};

// One row of the gold test: the count at the start, how many times the cheat is used, and the
// count expected afterwards.
struct GoldCase {
    const char* name;
    int start;
    int uses;
    int gold;
};

class SROptionsGold : public SROptionsTest, public ::testing::WithParamInterface<GoldCase> {};

// The count is 32 bits: past its largest value it stays there.
TEST_P(SROptionsGold, AddsGoldAndStopsAtTheLargestCount) {
    const GoldCase& c = GetParam();
    SetGold(c.start);
    for (int i = 0; i < c.uses; ++i) Options().Gold();
    // The count in memory is checked first, because SavedGold replaces the user it is read from.
    EXPECT_EQ(Gold(), c.gold);
    EXPECT_EQ(SavedGold(), c.gold);
}

// Two uses from 512 give 2000000510, which still fits. A third would give 3000000509, past the
// largest int, so the count must stop at 2147483647 and not wrap to a negative number.
INSTANTIATE_TEST_SUITE_P(Uses, SROptionsGold,
                         ::testing::Values(GoldCase{"Once", 512, 1, 512 + 999999999},
                                           GoldCase{"Twice", 512, 2, 512 + 2 * 999999999},
                                           GoldCase{"ThreeTimes", 512, 3, kMaxCount},
                                           GoldCase{"NearTheTop", kMaxCount - 5, 1, kMaxCount}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SROptionsTest, SkipAdsRewardCountsUp) {
    Options().SkipAdsReward();
    Options().SkipAdsReward();
    // Two uses give 2, so the item is a count and not a switch set to 1.
    EXPECT_EQ(User::Instance()[ItemID::RemoveAds], 2);
}

// The end of the level runs once: a second cheat, or a battle outcome after one, changes nothing.
TEST_F(SROptionsTest, WinGameInPreparationEndsTheLevelOnceAndAdvancesIt) {
    // A second level is supplied so that the win has somewhere to advance to.
    UseLevels({Level(0, {{ItemID::A, int2(2, 8)}}), Level(1, {{ItemID::A, int2(2, 8)}})});
    SetFormation({{ItemID::A, int2(2, 1)}});
    MakeScene();
    // Cleared after the scene is built, so anything found later was sent because of the cheats.
    FirebaseManager::ClearCalls();
    Options().WinGame();
    Options().WinGame();
    Options().LoseGame();
    // Even a direct change of state is refused after the cheat has ended the level: ends keeps its
    // single entry and the state stays Prepare.
    manager->SetState(GameState::Lose);
    EXPECT_EQ(ends, std::vector<bool>{true});
    EXPECT_TRUE(GameManager::isWinning);
    EXPECT_EQ(manager->state(), GameState::Prepare);
    // Forty steps of 0.1 s are 4 s of game time, enough for the end of the level to run through to
    // the reward.
    Frames(40, 0.1);
    EXPECT_TRUE(manager->rewardReady());
    EXPECT_EQ(User::Instance()[ItemID::PlayingLevel], 1);
    // A level ended by the cheat is not reported as a played win or loss.
    EXPECT_FALSE(Sent("level_win"));
    EXPECT_FALSE(Sent("level_lose"));
}

TEST_F(SROptionsTest, LoseGameInABattleKeepsTheLevel) {
    SetFormation({{ItemID::A, int2(2, 1)}});
    MakeScene();
    manager->SetState(GameState::Playing);
    // The first call decides: the later win adds no second entry to ends, and the cheat leaves the
    // battle state at Playing.
    Options().LoseGame();
    Options().WinGame();
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_EQ(manager->state(), GameState::Playing);
    Frames(40, 0.1);
    EXPECT_EQ(User::Instance()[ItemID::PlayingLevel], 0);
}

TEST_F(SROptionsTest, SpawnOrthanePutsTheChosenHeroOnTheOneFreeCell) {
    // With one free cell the place of the spawn is known in advance, however the option chooses
    // among free cells.
    FillBoardBut({int2(3, 1)});
    MakeScene();
    Options().SetOrthaneID(ItemID::H);
    Options().SpawnOrthane();
    MainCharacter* unit = UnitAt(int2(3, 1));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, ItemID::H);
    const DoiHinh& f = User::Instance().doiHinh();
    // Slots and heroes are parallel lists, so the position of the cell in quanSlots is also the
    // position of its hero in quanIDs.
    const auto at = std::find(f.quanSlots.begin(), f.quanSlots.end(), int2(3, 1));
    ASSERT_NE(at, f.quanSlots.end());
    EXPECT_EQ(f.quanIDs[static_cast<size_t>(at - f.quanSlots.begin())], ItemID::H);
}

TEST_F(SROptionsTest, SpawnOrthaneDoesNothingOnAFullBoard) {
    // With no cell excepted the whole board is filled, so an unchanged formation size means
    // nothing was placed.
    FillBoardBut({});
    MakeScene();
    const size_t full = FormationSize();
    Options().SpawnOrthane();
    EXPECT_EQ(FormationSize(), full);
}

// A bonus level has no normal map to spawn on.
TEST_F(SROptionsTest, SpawnOrthaneDoesNothingInABonusLevel) {
    LevelBonusData bonus;
    bonus.level = 0;
    bonus.levelBonusDoiHinh.quanIDs = {ItemID::A};
    bonus.levelBonusDoiHinh.quanSlots = {int2(2, 8)};
    UseLevels({Level(0, {{ItemID::A, int2(2, 8)}})}, {bonus});
    MakeScene(true);
    // Makes sure the scene really runs the bonus level; otherwise the empty formation below would
    // prove nothing about it.
    ASSERT_TRUE(manager->isLevelBonus);
    Options().SpawnOrthane();
    EXPECT_EQ(FormationSize(), 0u);
}

// Only heroes go on the player's cells, and only level indexes are levels.
TEST_F(SROptionsTest, OrthaneIDAndLevelRefuseWhatTheyDoNotTake) {
    // Gold, a boss and None are each refused without a change, so the hero is still A, as set by
    // Reset.
    for (ItemID id : {ItemID::Gold, ItemID::Boss_meo_1, ItemID::None}) Options().SetOrthaneID(id);
    EXPECT_EQ(Options().OrthaneID(), ItemID::A);
    Options().SetOrthaneID(ItemID::I);
    EXPECT_EQ(Options().OrthaneID(), ItemID::I);

    int loads = 0;
    // The scene is registered with a loader that only counts, so the loads can be checked without
    // building a scene.
    engine::SceneManager::RegisterScene("GameScene", [&] { ++loads; });
    // The level starts at 4, a value that neither call below sets, so a refused write can be told
    // from an accepted one.
    User::Instance().Set(ItemID::PlayingLevel, 4);
    Options().SetLevel(-1);
    Frames(1);
    EXPECT_EQ(loads, 0);
    EXPECT_EQ(User::Instance()[ItemID::PlayingLevel], 4);
    // The same value again loads the scene again.
    Options().SetLevel(2);
    // A frame runs after each SetLevel, so the two requests for the same level are counted as two
    // separate loads.
    Frames(1);
    Options().SetLevel(2);
    Frames(1);
    EXPECT_EQ(loads, 2);
    EXPECT_EQ(Options().Level(), 2);
    EXPECT_EQ(User::Instance()[ItemID::PlayingLevel], 2);
}

TEST_F(SROptionsTest, HideUIIsTheBattleControllersSwitch) {
    const debugtools::OptionMember* hide = Options().registry().Find("HideUI");
    ASSERT_NE(hide, nullptr);
    // Sets the option from text, the form the command line uses, and reads it back as text, so
    // both conversions must agree with the static switch.
    ASSERT_TRUE(debugtools::OptionRegistry::SetFromText(*hide, "true", nullptr));
    EXPECT_TRUE(GameManager::hideUI);
    EXPECT_EQ(debugtools::OptionRegistry::ValueText(*hide), "true");
}

// The command line's settings wait for the game scene, then run in the order given.
TEST_F(SROptionsTest, CommandsRunOnceTheGameSceneStands) {
    SetGold(100);
    // The order matters: the hero has to be chosen before the spawn, or the default hero A would
    // be placed.
    const auto parsed =
        debugtools::ParseCommands({"OrthaneID=H", "SpawnOrthane", "Gold"}, Options().registry());
    ASSERT_EQ(parsed.error, "");
    debugtools::CommandRunner runner(parsed.commands);
    FillBoardBut({int2(0, 0)});
    runner.Tick();
    EXPECT_EQ(runner.Pending(), "OrthaneID=H, SpawnOrthane, Gold");
    MakeScene();
    // A single tick after the scene stands runs all three commands, leaving H on the only free
    // cell and the gold raised from 100 by one cheat.
    runner.Tick();
    EXPECT_TRUE(runner.done());
    MainCharacter* unit = UnitAt(int2(0, 0));
    ASSERT_NE(unit, nullptr);
    EXPECT_EQ(unit->id, ItemID::H);
    EXPECT_EQ(Gold(), 100 + SROptions::kGoldCheat);
}

}  // namespace
