#pragma once
// A small finite-state machine keyed by the values of a label enumeration. Each state may carry an
// action run when it is entered, one run on every update while it is current and one run when it
// is left. StateInfo is the description of one state that unit templates carry.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Pinnable.h"

// The event of one moment of a state description. Machines remember whether their state has an
// update event, so every assignment of an event after construction is counted.
class StateEvent {
public:
    using EventPtr = std::shared_ptr<engine::Event<>>;

    StateEvent() = default;
    StateEvent(std::nullptr_t) {}
    StateEvent(EventPtr e) : event_(std::move(e)) {}
    StateEvent(const StateEvent&) = default;
    StateEvent(StateEvent&&) noexcept = default;
    StateEvent& operator=(const StateEvent& o) {
        event_ = o.event_;
        ++changes_;
        return *this;
    }
    StateEvent& operator=(StateEvent&& o) noexcept {
        event_ = std::move(o.event_);
        ++changes_;
        return *this;
    }
    ~StateEvent() = default;

    void reset() {
        event_.reset();
        ++changes_;
    }
    engine::Event<>* get() const { return event_.get(); }
    engine::Event<>* operator->() const { return event_.get(); }
    engine::Event<>& operator*() const { return *event_; }
    explicit operator bool() const { return static_cast<bool>(event_); }
    operator const EventPtr&() const { return event_; }

    // Assignments of any description's event so far.
    static uint64_t changes() { return changes_; }

private:
    EventPtr event_;
    inline static uint64_t changes_ = 0;
};

// Counts every change of any machine's current state or entries, so an owner that found its
// machines with nothing to update can trust that until this or StateEvent::changes() moves.
class StateMachineRevision {
public:
    static uint64_t now() { return revision_; }
    static void Bump() { ++revision_; }

private:
    inline static uint64_t revision_ = 0;
};

template <class TLabel>
class StateInfo {
public:
    using EventPtr = StateEvent::EventPtr;

    explicit StateInfo(TLabel state_, EventPtr onStart_ = {}, EventPtr onUpdate_ = {}, EventPtr onStop_ = {})
        : state(state_),
          onStart(std::move(onStart_)),
          onUpdate(std::move(onUpdate_)),
          onStop(std::move(onStop_)) {}

    TLabel state;
    // Each may be absent; templates preset their listeners and code may add more.
    StateEvent onStart;
    StateEvent onUpdate;
    StateEvent onStop;
};

template <class TLabel>
class StateMachine {
public:
    using Action = std::function<void()>;

    StateMachine() = default;
    StateMachine(const StateMachine&) = delete;
    StateMachine& operator=(const StateMachine&) = delete;

    // The label of the state entered last; an error before any state was entered.
    TLabel CurrentState() const {
        if (!current_) throw std::logic_error("StateMachine: no state has been entered");
        return entries_[*current_].label;
    }
    bool HasCurrentState() const { return current_.has_value(); }

    // Leaves the current state and enters `label`, also when it is the current one. A label
    // without an entry throws std::out_of_range once the old state's stop action has run; the old
    // state then stays current.
    void SetCurrentState(TLabel label) {
        if (current_) Run(entries_[*current_], &Actions::onStop, &StateInfo<TLabel>::onStop);
        const std::optional<size_t> found = Find(label);
        if (!found)
            throw std::out_of_range("StateMachine: no state " +
                                    std::to_string(static_cast<long long>(label)));
        current_ = found;
        knownChanges_ = kUnknown;
        StateMachineRevision::Bump();
        Run(entries_[*found], &Actions::onStart, &StateInfo<TLabel>::onStart);
    }

    // Replaces any earlier entry of the label (which keeps its place in the label list).
    void AddState(TLabel label, Action onStart = {}, Action onUpdate = {}, Action onStop = {}) {
        State entry{label, nullptr, {}};
        if (onStart || onUpdate || onStop)
            entry.actions = engine::Pinnable<Actions>::Make(
                Actions{std::move(onStart), std::move(onUpdate), std::move(onStop)});
        Put(std::move(entry));
    }

    // The actions read the description's events when they run, so listeners added to them later
    // are called too.
    void AddStateInfo(std::shared_ptr<StateInfo<TLabel>> stateInfo, bool ovveride) {
        if (!stateInfo) return;
        if (!ovveride && IsSupportState(stateInfo->state)) return;
        const TLabel label = stateInfo->state;
        Put(State{label, std::move(stateInfo), {}});
    }

    bool IsSupportState(TLabel label) const { return Find(label).has_value(); }

    void Update() {
        if (WouldUpdate()) Run(entries_[*current_], &Actions::onUpdate, &StateInfo<TLabel>::onUpdate);
    }

    // Whether Update would run anything now.
    bool WouldUpdate() {
        if (!current_) return false;
        // Most states have nothing to run on update, known without a look at the state until it
        // or any description's event changes.
        if (knownChanges_ != StateEvent::changes()) {
            const State& state = entries_[*current_];
            hasUpdate_ = state.info ? static_cast<bool>(state.info->onUpdate)
                                    : state.actions && static_cast<bool>((*state.actions).onUpdate);
            knownChanges_ = StateEvent::changes();
        }
        return hasUpdate_;
    }

    // The registered labels in registration order.
    const std::vector<TLabel>& allStateLabels() const {
        if (labels_.size() != entries_.size()) {
            labels_.clear();
            for (const State& e : entries_) labels_.push_back(e.label);
        }
        return labels_;
    }

    // The current label through the enumeration's name function (found by argument lookup).
    std::string ToString() const { return StateLabelName(CurrentState()); }

private:
    using EventPtr = typename StateInfo<TLabel>::EventPtr;
    struct Actions {
        Action onStart;
        Action onUpdate;
        Action onStop;
    };
    // A state raises its description's events, or else calls its own actions (pinnable, so a run
    // holds the ones it calls without copying them).
    struct State {
        TLabel label;
        std::shared_ptr<StateInfo<TLabel>> info;
        engine::Pinnable<Actions> actions;
    };

    std::optional<size_t> Find(TLabel label) const {
        for (size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].label == label) return i;
        return std::nullopt;
    }

    void Put(State entry) {
        knownChanges_ = kUnknown;
        StateMachineRevision::Bump();
        if (const std::optional<size_t> i = Find(entry.label)) {
            entries_[*i] = std::move(entry);
        } else {
            entries_.push_back(std::move(entry));
        }
    }

    // An action may register states or change state, which may replace the running one, or even
    // destroy the machine: what runs is held first, and nothing here looks at the machine again.
    static void Run(const State& state, Action Actions::*fn, StateEvent StateInfo<TLabel>::*event) {
        if (const StateInfo<TLabel>* info = state.info.get()) {
            const EventPtr& e = info->*event;
            if (!e) return;
            // Held: a listener may drop the event from the description.
            const EventPtr held = e;
            held->Invoke();
            return;
        }
        if (!state.actions || !((*state.actions).*fn)) return;
        const engine::Pin<Actions> held(state.actions);
        ((*held).*fn)();
    }

    static constexpr uint64_t kUnknown = ~uint64_t{0};

    std::vector<State> entries_;
    std::optional<size_t> current_;
    // Whether the current state has an update, as of that count of event assignments.
    uint64_t knownChanges_ = kUnknown;
    bool hasUpdate_ = false;
    mutable std::vector<TLabel> labels_;
};
