// The battle controller over a level: kills paid in gold, the end of a level reached once, Play
// pressed twice, and a cell's record after its unit walked away.
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;

// Adds to the board fixture the press of Play and a count of level starts, taken from the recorded
// analytics calls. The tests set up levels, formation and user data first, then call MakeLevel,
// then Play.
class BattleControllerTest : public BoardTest {
protected:
    void Play() { screen.OnStart(); }
    int Starts() const {
        int n = 0;
        for (const auto& call : FirebaseManager::Calls()) n += call.event == "level_start";
        return n;
    }
};

// One row of the kill table. gold is the expected change of the balance, not the balance itself,
// and killed is the expected count of dead enemies.
struct KillCase {
    const char* name;
    ItemID enemy;
    bool playing;
    int gold;  // paid for the kill
    int killed;
};

class KillTable : public BattleControllerTest, public ::testing::WithParamInterface<KillCase> {};

TEST_P(KillTable, PaysAKillByTheBuyPrice) {
    const KillCase& c = GetParam();
    // The second enemy keeps the level from being won by this kill, so the state can still be
    // Playing at the end.
    UseLevels({Level(0, {{c.enemy, int2(1, 8)}, {A, int2(3, 8)}})});
    SetFormation({{A, int2(2, 2)}});
    // The expected 20 and 14 match a twentieth of these prices with the fraction dropped: 416 / 20
    // = 20.8 and 288 / 20 = 14.4.
    User::Instance().SetGoldBuyMeele(416);
    User::Instance().SetGoldBuyRange(288);
    MakeLevel();
    if (c.playing) Play();
    // Read after the level is built and started, so the difference below holds the kill's payment
    // alone.
    const int before = User::Instance().Get(Gold);
    Kill(UnitAt(int2(1, 8)));
    EXPECT_EQ(User::Instance().Get(Gold) - before, c.gold);
    EXPECT_EQ(manager->allEnemyDie, c.killed);
    // allEnemy counts the enemies still to beat: 1 after a counted kill, and still 2 when the
    // death comes during preparation.
    EXPECT_EQ(map()->allEnemy, 2 - c.killed);
    EXPECT_EQ(manager->state(), c.playing ? GameState::Playing : GameState::Prepare);
}

INSTANTIATE_TEST_SUITE_P(Kills, KillTable,
                         ::testing::Values(KillCase{"Melee416Pays20", A, true, 20, 1},
                                           KillCase{"Ranged288Pays14", H, true, 14, 1},
                                           KillCase{"BossPaysNothing", Boss_meo_1, true, 0, 1},
                                           KillCase{"DeathInPrepareChangesNothing", A, false, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BattleControllerTest, TheEndOfALevelRunsOnce) {
    UseLevels({Level(3, {{A, int2(2, 8)}})});
    User::Instance().Set(PlayingLevel, 3);
    // Two heroes, so that one is left on the board after the later death.
    SetFormation({{A, int2(2, 2)}, {A, int2(0, 2)}});
    MakeLevel();
    Play();
    // The only enemy dies, which wins the level. The repeated Win, the hero's death and the Lose
    // that follow must all have no effect.
    Kill(UnitAt(int2(2, 8)));
    ASSERT_EQ(manager->state(), GameState::Win);
    manager->SetState(GameState::Win);  // the debug tools
    Kill(UnitAt(int2(2, 2)));           // a later death
    manager->SetState(GameState::Lose);
    // Four seconds of game time, so that steps delayed after the win run before the results are
    // checked.
    Frames(40, 0.1);
    EXPECT_EQ(User::Instance().Get(PlayingLevel), 4) << "advanced once";
    // Exactly one wheel may open; the assertion also guards front() on the next line.
    ASSERT_EQ(popups.wheels.size(), 1u);
    EXPECT_EQ(popups.wheels.front(), std::make_pair(true, 2800));
    EXPECT_EQ(manager->state(), GameState::Win);
}

TEST_F(BattleControllerTest, PlayPressedTwiceStartsTheBattleOnce) {
    // Two enemies, so the single kill at the end does not finish the battle.
    UseLevels({Level(0, {{A, int2(2, 8)}, {A, int2(3, 8)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    Play();
    const double start = manager->startTime;
    // Lets 0.3 seconds pass, so a second start would record a different startTime.
    Frames(3, 0.1);
    Play();
    EXPECT_EQ(Starts(), 1);
    EXPECT_EQ(manager->startTime, start);
    // One listener: one kill counts once.
    Kill(UnitAt(int2(2, 8)));
    EXPECT_EQ(manager->allEnemyDie, 1);
}

TEST_F(BattleControllerTest, ABattleWithoutHeroesIsLost) {
    UseLevels({Level(0, {{A, int2(2, 8)}})});
    SetFormation({});
    MakeLevel();
    Play();
    // The loss is expected within one frame after Play, without any death to trigger it.
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(manager->state(), GameState::Lose);
    EXPECT_FALSE(GameManager::isWinning);
}

TEST_F(BattleControllerTest, TheLastHerosDeathLosesAndTheHeroWaitsForRevival) {
    UseLevels({Level(0, {{A, int2(2, 8)}, {A, int2(3, 8)}})});
    SetFormation({{H, int2(1, 0)}});
    MakeLevel();
    Play();
    Kill(UnitAt(int2(1, 0)));
    EXPECT_EQ(manager->state(), GameState::Lose);
    // The hero moves from the formation to the list of the dead together with its cell, which is
    // needed to put it back there later.
    EXPECT_EQ(User::Instance().GetListDeadHeroID(), (std::vector<std::pair<ItemID, int2>>{{H, int2(1, 0)}}));
    EXPECT_TRUE(User::Instance().doiHinh().quanIDs.empty());
}

TEST_F(BattleControllerTest, ADeathLeavesTheCellToTheUnitStandingOnIt) {
    UseLevels({Level(0, {{A, int2(2, 8)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    MainCharacter* walker = UnitAt(int2(2, 8));
    // A later unit lands on the cell the first one walked away from.
    MainCharacter* lander = map()->SpawnContent(B, int2(2, 8), 1.0f);
    // The first unit dies while the cell already holds the second. Clearing the cell without
    // checking who stands on it would wipe the record of the living unit.
    Kill(walker);
    EXPECT_EQ(CellAt(int2(2, 8))->content(), lander);
}

TEST_F(BattleControllerTest, TheDeadHeroesFillTheRevivalListsStrongestFirst) {
    UseLevels({Level(0, {{A, int2(2, 8)}})});
    // Fourteen units take the whole hero area of 5 columns by 3 rows except (4, 2).
    SetFormation({{A, int2(0, 0)},
                  {A, int2(0, 1)},
                  {A, int2(0, 2)},
                  {A, int2(1, 0)},
                  {A, int2(1, 1)},
                  {A, int2(1, 2)},
                  {A, int2(2, 0)},
                  {A, int2(2, 1)},
                  {A, int2(2, 2)},
                  {A, int2(3, 0)},
                  {A, int2(3, 1)},
                  {A, int2(3, 2)},
                  {A, int2(4, 0)},
                  {A, int2(4, 1)}});
    User& user = User::Instance();
    // B died on the one free cell and returns there. The other three died on (0, 0), which is
    // taken, so they have to wait. All must be recorded before MakeLevel, which places them.
    user.AddHeroDead(B, int2(4, 2));
    user.AddHeroDead(A, int2(0, 0));
    user.AddHeroDead(C, int2(0, 0));
    user.AddHeroDead(H, int2(0, 0));
    MakeLevel();
    EXPECT_EQ(UnitAt(int2(4, 2))->id, B) << "one cell was free";
    // A was added before C but comes after it here, so the order is by strength and not by time of
    // death. The ranged H goes to a list of its own.
    EXPECT_EQ(screen.meeleHeroDeadID, (std::vector<IGameScreen::DeadHero>{{C, int2(0, 0)}, {A, int2(0, 0)}}));
    EXPECT_EQ(screen.rangerHeroDeadID, (std::vector<IGameScreen::DeadHero>{{H, int2(0, 0)}}));
}

}  // namespace
}  // namespace board_test
