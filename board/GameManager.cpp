#include "board/GameManager.h"

#include "engine/core/Time.h"
#include "framework/GameEvent.h"
#include "framework/ILiveContentPoolable.h"
#include "units/MainCharacter.h"

void GameManager::Awake() {
    Singleton<GameManager>::Awake();
    if (Instance() == this) Register(this, this);
    ILiveContentPoolable::InitAll();
}

void GameManager::OnDestroy() {
    Singleton<GameManager>::OnDestroy();
}

void GameManager::SetState(GameState v) {
    _state = v;
    switch (v) {
        case GameState::Prepare:
            break;
        case GameState::Playing:
            dieListener_ = GameEvent::OnCharacterDie.AddListener(this, &GameManager::OnCharacterDie);
            break;
        case GameState::Win:
        case GameState::Lose:
            dieListener_.Reset();
            OnEndGame(v == GameState::Win);
            break;
    }
    GameEvent::OnGameStateChanged.Invoke(v);
}

void GameManager::OnCharacterDie(CharacterSide side, ItemID /*id*/, Slot* /*slot*/) {
    int living = 0;
    MainCharacter::Live().ForEach([&](MainCharacter* c) {
        if (c->characterSide == side && c->hp() > 0 && !c->IsDestroyRequested()) ++living;
    });
    if (living == 0) {
        if (side == CharacterSide::Player) {
            SetState(GameState::Lose);
        } else if (isLevelBonus) {
            SetState(GameState::Win);
        }
    }
    if (isLevelBonus) return;
    if (side == CharacterSide::Enemy) ++allEnemyDie;
}

void GameManager::OnEndGame(bool isWin) {
    isWinning = isWin;
    engine::Time::SetTimeScale(1.0f);
    GameEvent::OnEndGame.Invoke(isWin);
}
