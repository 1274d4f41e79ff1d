/*
 * Builds one object's labelled state machine, switches it and answers questions about the current
 * label. BaseInit comes first: it merges the built-in entries with the template's, gives them to a
 * new machine and enters initState. Before that GetState throws, while IsDead and IsInState answer
 * false. ChangeState is the guarded way to switch: it refuses in a dead state and runs the
 * not-supported hooks before SetState, which checks only for an entry and for repeats.
 */
#include "units/BaseCharacter.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/core/GameObject.h"

namespace Zarnet {

namespace {

using State = BaseCharacter::State;

// Labels whose entries every object gets from BaseInit, in the order they are appended.
constexpr std::array kBuiltIn{State::None, State::Start, State::Die, State::Win, State::Lose, State::SoloWin};

}  // namespace

const std::vector<State>& BaseCharacter::deadState() {
    static const std::vector<State> labels{State::Die, State::Win, State::Lose};
    return labels;
}

void BaseCharacter::BaseInit() {
    LoadConfigData();
    mainMachine = std::make_unique<StateMachine<State>>();
    for (State label : kBuiltIn) {
        // stateInfos outlives the machine, so each further BaseInit finds the built-in entries of
        // the last one. Without this erase the list would grow by six every life. Null entries go
        // as well.
        std::erase_if(stateInfos, [label](const StateInfoPtr& s) { return !s || s->state == label; });
        auto info = std::make_shared<StateInfo<State>>(label);
        if (label != State::None) {
            info->onStart = std::make_shared<engine::Event<>>();
            // Bound to this object, so a destroyed unit's entry never runs.
            Keep(info->onStart->AddListener(this, [this, label] {
                // The label is captured by value because the loop variable changes. The hooks are
                // virtual, so a derived class's override runs.
                switch (label) {
                    case State::Start:
                        OnStart();
                        break;
                    case State::Die:
                        OnDie();
                        break;
                    case State::Win:
                        OnWin();
                        break;
                    case State::Lose:
                        OnLose();
                        break;
                    case State::SoloWin:
                        OnSoLoWin();
                        break;
                    default:
                        break;
                }
            }));
        }
        stateInfos.push_back(std::move(info));
    }
    // Among template entries of one label the first wins.
    for (const StateInfoPtr& info : stateInfos) mainMachine->AddStateInfo(info, false);
    // Runs with the machine filled but initState not yet entered, so an override can prepare what
    // the first onStart hook needs.
    Init();
    // Goes straight to the machine, past the checks in SetState and the not-supported hooks.
    mainMachine->SetCurrentState(initState);
    IsInit = true;
    StateMachineRevision::Bump();
}

void BaseCharacter::OnUpdate() {
    if (IsInit && mainMachine) mainMachine->Update();
}

State BaseCharacter::GetState() const {
    if (!mainMachine) throw std::logic_error("BaseCharacter: state read before the first BaseInit");
    return mainMachine->CurrentState();
}

bool BaseCharacter::IsDead() const {
    if (!mainMachine || !mainMachine->HasCurrentState()) return false;
    const auto& dead = deadState();
    return std::find(dead.begin(), dead.end(), mainMachine->CurrentState()) != dead.end();
}

bool BaseCharacter::IsInState(State state) const {
    return mainMachine && mainMachine->HasCurrentState() && mainMachine->CurrentState() == state;
}

// Throws before the first BaseInit, through GetState. oldState is taken on the caller's word: it
// only selects the stop hook and is not compared with the current label. A unit in Die that is
// told to Move returns here with no hook run.
void BaseCharacter::ChangeState(State newState, State oldState, BaseCharacter* /*sender*/,
                                TransferData transferData) {
    const auto& dead = deadState();
    if (std::find(dead.begin(), dead.end(), GetState()) != dead.end()) return;
    // Both hooks run before the switch, so they still see the previous label.
    CheckNotSupportStart(newState, transferData);
    CheckNotSupportStop(oldState, transferData);
    SetState(newState, transferData);
}

// Does not test for dead states; that guard is in ChangeState. With setSameState false, Move while
// in Move does nothing; with it true, the label is set again.
void BaseCharacter::SetState(State newState, TransferData /*transferData*/) {
    if (!mainMachine || !mainMachine->IsSupportState(newState)) return;
    if (!setSameState && mainMachine->HasCurrentState() && mainMachine->CurrentState() == newState) return;
    mainMachine->SetCurrentState(newState);
}

void BaseCharacter::GetHit(MainCharacter*, int, AnimDirection, Item*, glm::vec3) {}

void BaseCharacter::GetHitBySkill(int, AnimDirection, Item*, glm::vec3) {}

// The result points into notSupportStateInfos and is valid only until that list changes, so
// callers copy the shared pointer before running a hook.
const BaseCharacter::StateInfoPtr* BaseCharacter::FindNotSupported(State state) const {
    for (const StateInfoPtr& info : notSupportStateInfos)
        if (info && info->state == state) return &info;
    return nullptr;
}

// An entry in the list adds a hook and an event but does not block the change; SetState decides
// that from the machine's own entries.
void BaseCharacter::CheckNotSupportStart(State state, TransferData transferData) {
    const StateInfoPtr* found = FindNotSupported(state);
    if (!found) return;
    StateInfoPtr info = *found;  // the hook may change the list
    OnNotSupportStart(state, transferData);
    if (info->onStart) info->onStart->Invoke();
}

void BaseCharacter::CheckNotSupportStop(State state, TransferData /*transferData*/) {
    const StateInfoPtr* found = FindNotSupported(state);
    if (!found) return;
    // The copy keeps the entry alive if the hook below alters the list.
    StateInfoPtr info = *found;
    OnNotSupportStop(state);
    if (info->onStop) info->onStop->Invoke();
}

std::string StateLabelName(State state) {
    switch (state) {
        case State::None:
            return "None";
        case State::MainLoop:
            return "MainLoop";
        case State::Attack:
            return "Attack";
        case State::Move:
            return "Move";
        case State::SoloWin:
            return "SoloWin";
        case State::Die:
            return "Die";
        case State::AutoTarget:
            return "AutoTarget";
        case State::FoundTarget:
            return "FoundTarget";
        case State::NoTarget:
            return "NoTarget";
        case State::Start:
            return "Start";
        case State::EnemySetDestination:
            return "EnemySetDestination";
        case State::Animation:
            return "Animation";
        case State::Animation_Appear:
            return "Animation_Appear";
        case State::Animation_Appear_Done:
            return "Animation_Appear_Done";
        case State::Win:
            return "Win";
        case State::Lose:
            return "Lose";
    }
    // A value with no enumerator is shown as its number: 250 gives "250".
    return std::to_string(static_cast<int>(state));
}

}  // namespace Zarnet
