#pragma once
// The common base of a unit's root and of its modules: a pooled live object with its own labelled
// state machine. A change of state is always made on the root, which passes it on to every module;
// each object then runs its own state entries and tests its own dead states.
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "data/AnimTypes.h"
#include "data/CharacterData.h"
#include "framework/ILiveContentPoolable.h"
#include "units/StateMachine.h"

class MainCharacter;

namespace Zarnet {

class Item;

// The payload a change of state may carry; every change in the game passes none.
struct StateTransferData {};

class BaseCharacter : public ILiveContentPoolable {
public:
    enum class State : int {
        None = 0,
        MainLoop = 100,
        Attack = 200,
        Move = 300,
        SoloWin = 301,
        Die = 400,
        AutoTarget = 700,
        FoundTarget = 701,
        NoTarget = 702,
        Start = 1100,
        EnemySetDestination = 1101,
        Animation = 1300,
        Animation_Appear = 1301,
        Animation_Appear_Done = 1302,
        Win = 1400,
        Lose = 1401,
    };
    using StateInfoPtr = std::shared_ptr<StateInfo<State>>;
    using TransferData = std::shared_ptr<StateTransferData>;

    BaseCharacter() = default;

    // The kind's shared record, and the unit's own per-spawn copy (owned by the root).
    const CharacterData* dataSave = nullptr;
    CharacterData* data = nullptr;
    // Replaced only by BaseInit, which counts as a change of every machine (StateMachineRevision).
    std::unique_ptr<StateMachine<State>> mainMachine;
    // Template data: the label entered at the end of BaseInit, and the object's state entries.
    State initState = State::None;
    bool setSameState = true;
    std::vector<StateInfoPtr> stateInfos;
    std::vector<StateInfoPtr> notSupportStateInfos;
    bool IsInit = false;

    // Die, Win, Lose: a unit in one of them accepts no change until its next BaseInit.
    static const std::vector<State>& deadState();

    // A new life: rebuilds the machine from the entries and enters initState.
    virtual void BaseInit();
    virtual void Init() {}
    virtual void OnWin() {}
    virtual void OnLose() {}
    virtual void OnSoLoWin() {}
    virtual void OnStart() {}
    virtual bool LoadConfigData() { return true; }
    // Runs the current state's update once initialised.
    virtual void OnUpdate();
    // Whether OnUpdate of this class would run nothing now.
    bool UpdatesNothing() { return !IsInit || !mainMachine || !mainMachine->WouldUpdate(); }
    virtual void ChangeState(State newState, State oldState, BaseCharacter* sender,
                             TransferData transferData);
    // hitFx is the pooled item of an optional hit effect, hitPos its offset from the unit.
    virtual void GetHit(MainCharacter* reason, int dmg, AnimDirection attackDirection, Item* hitFx,
                        glm::vec3 hitPos);
    virtual void GetHitBySkill(int dmg, AnimDirection attackDirection, Item* hitFx, glm::vec3 hitPos);
    virtual void OnDie() {}
    virtual void CheckNotSupportStart(State state, TransferData transferData);
    virtual void OnNotSupportStart(State /*state*/, TransferData /*transferData*/) {}
    virtual void CheckNotSupportStop(State state, TransferData transferData);
    virtual void OnNotSupportStop(State /*state*/) {}

    // The current label; an error before the first BaseInit.
    State GetState() const;
    // Switches the machine when it has an entry for the label (and the label differs from the
    // current one unless setSameState); otherwise nothing.
    void SetState(State newState, TransferData transferData = {});

    // In Die, Win or Lose; false before the first BaseInit.
    bool IsDead() const;
    // Whether the current label is `state`; false before the first BaseInit.
    bool IsInState(State state) const;

private:
    const StateInfoPtr* FindNotSupported(State state) const;
};

std::string StateLabelName(BaseCharacter::State state);

}  // namespace Zarnet
