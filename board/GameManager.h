#pragma once
// The battle controller of the game scene: it keeps the level's state, hears the units' deaths and
// declares the level won or lost, which the units then cheer or stop for.
#include "engine/core/Subscription.h"
#include "framework/CharacterSide.h"
#include "framework/GameState.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"
#include "units/IGameManager.h"

class Slot;

class GameManager : public Singleton<GameManager>, public IGameManager {
public:
    using Singleton<GameManager>::Instance;

    // The outcome of the last level that ended in this run (true until one ends).
    static inline bool isWinning = true;

    bool isLevelBonus = false;
    // Enemies of the level's formation, and those killed so far.
    int allEnemyCout = 0;
    int allEnemyDie = 0;

    GameState state() const override { return _state; }
    // Setting a state runs its side effects, also when it is the current one: Playing listens to
    // the units' deaths, Win and Lose stop listening and end the level; every change is announced.
    void SetState(GameState v);

    // A unit died while the battle runs.
    void OnCharacterDie(CharacterSide side, ItemID id, Slot* slot);
    // Ends the level: the outcome is kept, game time runs at normal speed again and the units hear it.
    void OnEndGame(bool isWin);

    // Registers as the single instance and creates the query groups of the live objects.
    void Awake() override;
    void OnDestroy() override;
    bool WantsUpdates() const override { return false; }

private:
    GameState _state = GameState::Prepare;
    engine::Subscription dieListener_;  // held while Playing
};
