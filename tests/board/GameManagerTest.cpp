// The battle controller's state and its reading of the units' deaths.
#include <vector>

#include "tests/units/UnitsFixture.h"

namespace {

// Records how levels end and each announced state, in order, so tests can check what was raised
// and how often, besides the final state.
class GameManagerTest : public UnitsTest {
protected:
    void SetUp() override {
        UnitsTest::SetUp();
        token = GameEvent::OnEndGame.AddListener([this](bool win) { ends.push_back(win); });
        stateToken = GameEvent::OnGameStateChanged.AddListener([this](GameState s) { states.push_back(s); });
    }
    // Deals far more damage than these units should survive, with no attacker, so the death
    // reaches the controller by the ordinary hit path.
    static void Kill(MainCharacter* u) {
        u->GetHit(nullptr, 100000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    }

    std::vector<bool> ends;
    std::vector<GameState> states;
    // Held as members so that the subscriptions last for the whole test.
    engine::Subscription token, stateToken;
};

TEST_F(GameManagerTest, DeathsBeforeTheBattleChangeNothing) {
    MakeWorld({ItemID::A});
    // This is the only hero, so the same death during Playing would lose the level.
    Kill(Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f)));
    EXPECT_EQ(manager->state(), GameState::Prepare);
    EXPECT_TRUE(ends.empty());
}

TEST_F(GameManagerTest, TheLastHerosDeathLosesTheLevel) {
    MakeWorld({ItemID::A});
    MainCharacter* a = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* b = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(1.0f, 0.0f, 0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 7.0f, 0.0f));
    Frames(1);
    manager->SetState(GameState::Playing);
    // With one of two heroes still standing the battle goes on; only the second death ends it.
    Kill(a);
    EXPECT_EQ(manager->state(), GameState::Playing);
    Kill(b);
    EXPECT_EQ(manager->state(), GameState::Lose);
    // Exactly one entry, so the end of the level is raised once, with false for a loss.
    EXPECT_EQ(ends, std::vector<bool>{false});
    EXPECT_FALSE(GameManager::isWinning);
    EXPECT_TRUE(enemy->IsInState(State::Lose)) << "the enemies hear the end of the level";
    // The end of the level comes before the announcement of its state.
    EXPECT_EQ(states, (std::vector<GameState>{GameState::Playing, GameState::Lose}));
}

TEST_F(GameManagerTest, AFightWithoutWavesIsWonWhenTheLastEnemyFalls) {
    MakeWorld({ItemID::A});
    // Marks the fight as a bonus level, which has no further waves to wait for, so the only
    // enemy's death decides it at once.
    manager->isLevelBonus = true;
    MainCharacter* hero = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 7.0f, 0.0f));
    Frames(1);
    manager->SetState(GameState::Playing);
    Kill(enemy);
    EXPECT_EQ(manager->state(), GameState::Win);
    EXPECT_TRUE(GameManager::isWinning);
    EXPECT_TRUE(hero->IsInState(State::Win));
}

TEST_F(GameManagerTest, ANormalLevelCountsItsKilledEnemies) {
    MakeWorld({ItemID::A});
    Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
    MainCharacter* enemy = Spawn(ItemID::A, CharacterSide::Enemy, glm::vec3(0.0f, 7.0f, 0.0f));
    // The same kill as in the bonus test, but in a normal level: it is counted and the state stays
    // as it is.
    manager->SetState(GameState::Playing);
    Kill(enemy);
    EXPECT_EQ(manager->allEnemyDie, 1);
    EXPECT_EQ(manager->state(), GameState::Playing) << "later waves may still come";
}

}  // namespace
