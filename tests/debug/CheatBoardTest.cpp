// The debug tools on the board: clearing either side and zooming the battle camera.
#include "debug/CheatBoard.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "tests/screens/GameSceneFixture.h"

namespace {

struct CameraCase {
    const char* name;
    float size, delta, result;
};

class CheatBoardCamera : public ::testing::TestWithParam<CameraCase> {};

TEST_P(CheatBoardCamera, StepsByATenthRoundedAndNeverReachesZero) {
    const CameraCase& c = GetParam();
    EXPECT_EQ(CheatBoard::SteppedCameraSize(c.size, c.delta), c.result);
}

INSTANTIATE_TEST_SUITE_P(Steps, CheatBoardCamera,
                         ::testing::Values(CameraCase{"ZoomOutFrom12", 12.0f, 0.1f, 12.1f},
                                           CameraCase{"ZoomInFrom9", 9.0f, -0.1f, 8.9f},
                                           CameraCase{"DriftIsRoundedAway", 8.9f + 1e-4f, -0.1f, 8.8f},
                                           CameraCase{"LowestStays", 0.1f, -0.1f, 0.1f},
                                           CameraCase{"NeverNegative", 0.04f, -0.1f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CheatBoardTextTest, ShowsTheSizeAsANumber) {
    EXPECT_EQ(CheatBoard::SizeText(12.1f), "12.1");
    EXPECT_EQ(CheatBoard::SizeText(9.0f), "9");
}

class CheatBoardTest : public screens_test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        dies_ = GameEvent::OnCharacterDie.AddListener([this](CharacterSide, ItemID, Slot*) { ++deaths; });
        // Two enemies on the board, two heroes in the formation.
        UseLevels({Level(0, {{ItemID::A, int2(2, 8)}, {ItemID::B, int2(1, 8)}})});
        SetFormation({{ItemID::A, int2(2, 1)}, {ItemID::I, int2(0, 0)}});
        MakeScene();
    }
    void TearDown() override {
        dies_.Reset();
        GameSceneTest::TearDown();
    }
    static int Count(CharacterSide side) {
        int n = 0;
        MainCharacter::Live().ForEach([&](MainCharacter* c) {
            if (c->characterSide == side) ++n;
        });
        return n;
    }

    int deaths = 0;
    engine::Subscription dies_;
};

TEST_F(CheatBoardTest, ClearingEnemiesInABattleWinsAtOnce) {
    ASSERT_EQ(Count(CharacterSide::Enemy), 2);
    manager->SetState(GameState::Playing);
    CheatBoard::ClearEnemies();
    EXPECT_EQ(manager->state(), GameState::Win);
    EXPECT_EQ(Count(CharacterSide::Enemy), 0);
    EXPECT_EQ(deaths, 0);
}

// Before the battle only the enemies go; nothing ends.
TEST_F(CheatBoardTest, ClearingEnemiesInPreparationEndsNothing) {
    CheatBoard::ClearEnemies();
    EXPECT_EQ(Count(CharacterSide::Enemy), 0);
    EXPECT_EQ(manager->state(), GameState::Prepare);
    EXPECT_EQ(Count(CharacterSide::Player), 2);
}

// The formation empties in memory only: a game closed now keeps the saved one.
TEST_F(CheatBoardTest, ClearingOwnUnitsEmptiesTheFormationInMemoryOnly) {
    CheatBoard::ClearOwnUnits();
    EXPECT_EQ(Count(CharacterSide::Player), 0);
    EXPECT_EQ(FormationSize(), 0u);
    EXPECT_TRUE(manager->canMergeFxList.empty());
    EXPECT_EQ(manager->state(), GameState::Prepare);
    User::ResetInstance();
    User::Instance().Init();
    EXPECT_EQ(FormationSize(), 2u);
}

// No death is heard, so the loss is declared by the clearing itself.
TEST_F(CheatBoardTest, ClearingOwnUnitsInABattleLosesAtOnce) {
    manager->SetState(GameState::Playing);
    CheatBoard::ClearOwnUnits();
    EXPECT_EQ(manager->state(), GameState::Lose);
    EXPECT_FALSE(GameManager::isWinning);
    EXPECT_EQ(deaths, 0);
}

TEST_F(CheatBoardTest, StepsTheBattleCamera) {
    engine::Camera* camera = CheatBoard::BattleCamera();
    ASSERT_NE(camera, nullptr);
    camera->SetOrthographicSize(12.0f);
    ASSERT_TRUE(CheatBoard::StepCameraSize(CheatBoard::kCameraStep));
    EXPECT_EQ(camera->orthographicSize(), 12.1f);
}

// A cleared unit's hit-point bar goes back to its pool before the unit is destroyed, as in a merge:
// destroyed with the unit first, the bar's return destroyed it a second time.
TEST_F(CheatBoardTest, ClearedUnitsGiveTheirBarsBackWhole) {
    engine::LogCapture log;
    manager->SetState(GameState::Playing);
    CheatBoard::ClearEnemies();
    Frames(2, 1.0 / 60.0);
    EXPECT_FALSE(log.Contains("destroyed twice"));
    EXPECT_EQ(Count(CharacterSide::Enemy), 0);
}

}  // namespace
