// A normal level's map: waves by band, the formation's text, the dead heroes put back, and the
// controller's wave trigger.
#include <string>
#include <vector>

#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;

class WavesTest : public BoardTest {};

TEST_F(WavesTest, RowsEightAndEighteenMakeTwoWavesTheSecondLandingOnRowFourteen) {
    UseLevels({Level(0, {{A, int2(1, 8)}, {H, int2(3, 8)}, {B, int2(2, 18)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    LevelPrefab* m = map();
    EXPECT_EQ(manager->waveCout, 2);
    EXPECT_EQ(manager->allEnemyCout, 3);
    EXPECT_EQ(UnitAt(int2(1, 8))->id, A);
    EXPECT_EQ(UnitAt(int2(2, 14)), nullptr);
    manager->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
    m->SpawnNextWave();
    ASSERT_NE(UnitAt(int2(2, 14)), nullptr);
    EXPECT_EQ(UnitAt(int2(2, 14))->id, B);
    EXPECT_TRUE(UnitAt(int2(2, 14))->IsInState(State::Start)) << "a later wave fights at once";
    EXPECT_EQ(m->Wave, 1);
    EXPECT_EQ(m->EnemyInWave, 3);
    m->SpawnNextWave();
    EXPECT_EQ(m->Wave, 1) << "band 2 is empty";
    EXPECT_TRUE(m->NoWaveLeft());
}

TEST_F(WavesTest, TheSixthWaveLandsThirtyFiveRowsDownAtDoubleSize) {
    UseLevels({Level(0, {{A, int2(0, 8)},
                         {A, int2(0, 18)},
                         {A, int2(0, 28)},
                         {A, int2(0, 38)},
                         {A, int2(0, 48)},
                         {Boss_meo_1, int2(2, 55)}})});
    MakeLevel();
    EXPECT_EQ(manager->waveCout, 6);
    for (int i = 0; i < 5; ++i) map()->SpawnNextWave();
    MainCharacter* boss = UnitAt(int2(2, 20));
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->id, Boss_meo_1);
    EXPECT_FLOAT_EQ(boss->transform()->localScale().x, 2.0f);
    EXPECT_EQ(map()->Wave, 5);
}

TEST_F(WavesTest, AWaveBroughtInBeforeTheBattleWaitsForIt) {
    // Band 0 empty: the first trigger brings wave 1 in while the level is still being prepared.
    UseLevels({Level(0, {{A, int2(2, 18)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    Frames(2, 1.0 / 60.0);
    MainCharacter* early = UnitAt(int2(2, 14));
    ASSERT_NE(early, nullptr);
    EXPECT_FALSE(early->IsInState(State::Start)) << "it would fight while no death is counted";
    manager->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
    EXPECT_TRUE(early->IsInState(State::Start));
}

TEST_F(WavesTest, TheTriggerStopsAskingOnceNoWaveIsLeft) {
    UseLevels({Level(0, {{A, int2(2, 8)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    manager->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
    map()->EnemyInWave = 0;
    UnitAt(int2(2, 8))->Kill();
    Frames(3, 1.0 / 60.0);
    EXPECT_TRUE(map()->NoWaveLeft());
    EXPECT_EQ(screen.levelText, "LEVEL 1 - Wave 1/1");
    screen.levelText.clear();
    Frames(3, 1.0 / 60.0);
    EXPECT_EQ(screen.levelText, "") << "no wave is asked for every frame";
}

TEST_F(WavesTest, TheFirstWaveAloneNeverCallsTheNextInBeforeTheBattle) {
    // The shipped pitch puts the lowest wave-0 row above the wave line.
    UseLevels({Level(0, {{A, int2(2, 7)}, {A, int2(2, 18)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    EXPECT_GE(UnitAt(int2(2, 7))->transform()->position().y, BoardTemplates::kWaveLineY);
    Frames(10, 1.0 / 60.0);
    EXPECT_EQ(map()->Wave, 0);
}

TEST_F(WavesTest, NoWaveComesInAfterTheLevelHasEnded) {
    UseLevels({Level(0, {{A, int2(2, 7)}, {A, int2(2, 18)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    manager->SetState(GameState::Playing);
    GameEvent::OnStartGame.Invoke();
    Kill(UnitAt(int2(2, 2)));
    ASSERT_EQ(manager->state(), GameState::Lose);
    Frames(30, 0.1);
    EXPECT_EQ(map()->Wave, 0);
}

TEST_F(WavesTest, TheFormationTextShowsThePlayerRowsTopDown) {
    DoiHinh f;
    f.quanIDs = {A, H, H};
    f.quanSlots = {int2(2, 2), int2(0, 0), int2(4, 0)};
    const std::string e = " | _ | ";
    EXPECT_EQ(f.ToString(), e + e + " | A | " + e + e + "\n" + e + e + e + e + e + "\n" + " | H | " + e + e +
                                e + " | H | " + "\n");
}

struct PutBackCase {
    const char* name;
    int formationSize;
    std::vector<std::pair<ItemID, int2>> dead;
    std::vector<int2> cells;  // where the put-back heroes go
};

class PutBackTable : public ::testing::TestWithParam<PutBackCase> {};

TEST_P(PutBackTable, PutsDeadHeroesBackWhileThereIsRoom) {
    const PutBackCase& c = GetParam();
    DoiHinh f;
    for (int i = 0; i < c.formationSize; ++i) {
        f.quanIDs.push_back(A);
        f.quanSlots.emplace_back(i / 3, i % 3);
    }
    const std::vector<int2> melee{{0, 2}, {1, 2}, {2, 2}, {3, 2}, {4, 2}};
    const std::vector<int2> ranged{{0, 0}, {0, 1}, {1, 0}, {1, 1}, {2, 0},
                                   {2, 1}, {3, 0}, {3, 1}, {4, 0}, {4, 1}};
    const size_t back = LevelPrefab::PutBackDead(f, c.dead, melee, ranged);
    ASSERT_EQ(back, c.cells.size());
    const std::vector<int2> placed(f.quanSlots.begin() + c.formationSize, f.quanSlots.end());
    EXPECT_EQ(placed, c.cells);
}

INSTANTIATE_TEST_SUITE_P(
    DeadHeroes, PutBackTable,
    ::testing::Values(
        PutBackCase{"EmptyFormation", 0, {{A, int2(2, 2)}, {I, int2(2, 2)}}, {int2(2, 2), int2(0, 0)}},
        PutBackCase{"FullFormation", 15, {{A, int2(2, 2)}}, {}},
        PutBackCase{"OneFreeCell", 14, {{A, int2(0, 0)}, {H, int2(1, 1)}}, {int2(4, 2)}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test
