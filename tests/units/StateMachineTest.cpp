// The labelled state machine and the unit base's change of state over it.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/ParamName.h"
#include "tests/units/UnitsFixture.h"
#include "units/BaseCharacter.h"
#include "units/MainCharacter.h"
#include "units/StateMachine.h"

namespace {

// These labels drive a bare state machine whose actions and listeners write to a log, so the order
// of stop, start and update can be compared as text. The later tests put the unit base on top of
// the same machine and check which changes it accepts, which entries it registers, and that an
// update added late still runs.
enum class L { A = 1, B = 2, C = 3 };
[[maybe_unused]] std::string StateLabelName(L l) {
    return l == L::A ? "A" : l == L::B ? "B" : "C";
}

// The actions hold a pointer to this recorder, so it must stay in place for as long as one of them
// may run. The text is copied into each action.
struct Recorder {
    std::vector<std::string> calls;
    StateMachine<L>::Action Log(std::string what) {
        return [this, what] { calls.push_back(what); };
    }
};

TEST(StateMachineTest, EnteringTheCurrentStateRunsStopThenStart) {
    StateMachine<L> m;
    Recorder r;
    m.AddState(L::A, r.Log("start A"), r.Log("update A"), r.Log("stop A"));
    m.SetCurrentState(L::A);
    m.SetCurrentState(L::A);
    // The first entry has no state to leave, so no stop comes before it. The second is not skipped
    // as a repeat: it stops A and starts it again.
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start A", "stop A", "start A"}));
    EXPECT_EQ(m.ToString(), "A");
}

TEST(StateMachineTest, UnregisteredLabelThrowsAfterStoppingAndKeepsTheOldState) {
    StateMachine<L> m;
    Recorder r;
    m.AddState(L::A, r.Log("start A"), {}, r.Log("stop A"));
    m.SetCurrentState(L::A);
    // The old state's stop action runs before the new label is looked up. When the lookup throws,
    // A is still the current label, but its stop has run and its start is not repeated.
    EXPECT_THROW(m.SetCurrentState(L::C), std::out_of_range);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start A", "stop A"}));
    EXPECT_EQ(m.CurrentState(), L::A);
}

TEST(StateMachineTest, ReadingBeforeAnyStateAndUpdatingWithoutOne) {
    StateMachine<L> m;
    // Without a state, reading the label is an error, while an update simply does nothing.
    EXPECT_THROW(m.CurrentState(), std::logic_error);
    EXPECT_NO_THROW(m.Update());
}

TEST(StateMachineTest, StateInfoOverrideAndLateListeners) {
    StateMachine<L> m;
    std::vector<std::string> calls;
    // Two descriptions of the same label, each with its own start event, show which of them the
    // machine uses.
    auto first = std::make_shared<StateInfo<L>>(L::A, std::make_shared<engine::Event<>>());
    auto second = std::make_shared<StateInfo<L>>(L::A, std::make_shared<engine::Event<>>());
    auto sub1 = first->onStart->AddListener([&] { calls.push_back("first"); });
    auto sub2 = second->onStart->AddListener([&] { calls.push_back("second"); });
    m.AddStateInfo(first, false);
    m.AddStateInfo(second, false);  // the first entry of a label stays
    m.SetCurrentState(L::A);
    // A listener added after registration is called too.
    auto sub3 = first->onStart->AddListener([&] { calls.push_back("late"); });
    m.SetCurrentState(L::A);
    // With true the entry of that label is replaced. Nothing is called at this point; the new
    // description is used the next time the state is entered.
    m.AddStateInfo(second, true);
    m.SetCurrentState(L::A);
    // The first entry into A logs "first". The second logs "first" and "late", because the machine
    // raises the description's own event, to which a listener was added. The third logs only
    // "second".
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late", "second"}));

    // A description without events yields a state whose actions do nothing.
    m.AddStateInfo(std::make_shared<StateInfo<L>>(L::B), false);
    EXPECT_NO_THROW(m.SetCurrentState(L::B));
    EXPECT_NO_THROW(m.Update());
    // A was added three times but is listed once, and labels keep the order in which they were
    // first registered.
    EXPECT_EQ(m.allStateLabels(), (std::vector<L>{L::A, L::B}));
}

// What a running action may do to the machine that runs it. The action goes on with its own
// captures afterwards; the log holds what ran in that update and in the next one.
TEST(StateMachineTest, RunningActionMayReplaceItselfOrDestroyItsMachine) {
    using Machine = std::unique_ptr<StateMachine<L>>;
    // The lambdas capture nothing, so they fit plain function pointers and get the machine and
    // recorder as arguments. When the action changes state, "stop A" and "start B" come first,
    // because they run inside the call, before the action writes its own line; the next update is
    // then B's.
    const struct {
        const char* name;
        void (*act)(Machine&, Recorder&);
        std::vector<std::string> calls;
    } cases[] = {
        {"replaces its own entry",
         [](Machine& m, Recorder& r) { m->AddState(L::A, {}, r.Log("new update A")); },
         {"update A", "new update A"}},
        {"registers states, moving the entries",
         [](Machine& m, Recorder& r) {
             // Registering a state does not enter it, so neither start is logged and A stays
             // current for both updates.
             m->AddState(L::B, r.Log("start B"));
             m->AddState(L::C, r.Log("start C"));
         },
         {"update A", "update A"}},
        {"changes state",
         [](Machine& m, Recorder&) { m->SetCurrentState(L::B); },
         {"stop A", "start B", "update A", "update B"}},
        {"destroys its machine", [](Machine& m, Recorder&) { m.reset(); }, {"update A"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = std::make_unique<StateMachine<L>>();
        Recorder r;
        bool acted = false;
        // Long enough to live on the heap, so an action freed under its own run is caught.
        const std::string tag = "update A, after whatever it did to its machine";
        m->AddState(
            L::A, {},
            [&, tag] {
                // The flag is set before the act runs, so the act happens in the first update
                // only, and a second run of the same action just writes its line.
                if (!std::exchange(acted, true)) c.act(m, r);
                // The text is read after the act, from the action's own captured copy. That copy
                // must still be alive even if the entry or the whole machine is gone. The first 8
                // characters are "update A".
                r.calls.push_back(tag.substr(0, 8));
            },
            r.Log("stop A"));
        m->AddState(L::B, r.Log("start B"), r.Log("update B"));
        m->SetCurrentState(L::A);
        m->Update();
        // In the last case the machine no longer exists, so there is no second update and one line
        // is expected.
        if (m) m->Update();
        EXPECT_EQ(r.calls, c.calls);
    }
}

// The same for a state raised from a description: a listener may drop the event it is called
// from, or replace the machine's entry so that the description itself dies, and the raise still
// reaches every listener.
TEST(StateMachineTest, ListenerMayDropItsDescriptionDuringTheRaise) {
    using Info = std::shared_ptr<StateInfo<L>>;
    // In both cases the first listener removes what the raise started from, and the second
    // listener must still be called.
    const struct {
        const char* name;
        void (*act)(Info&, StateMachine<L>&);
    } cases[] = {
        {"drops the event", [](Info& info, StateMachine<L>&) { info->onUpdate.reset(); }},
        {"replaces the entry and drops the description",
         [](Info& info, StateMachine<L>& m) {
             // The machine gives up its reference first, then the test gives up its own. After
             // that, only the raise in progress can keep the event alive.
             m.AddStateInfo(std::make_shared<StateInfo<L>>(L::A), true);
             info.reset();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateMachine<L> m;
        std::vector<std::string> calls;
        // The event is passed in the update position, with no start event, so entering the state
        // calls nothing.
        Info info = std::make_shared<StateInfo<L>>(L::A, nullptr, std::make_shared<engine::Event<>>());
        const std::string tag = "first listener, whole after dropping things";
        // As above, the captured text is long and is read after the act, so a listener destroyed
        // during its own call would show.
        auto first = info->onUpdate->AddListener([&, tag] {
            c.act(info, m);
            calls.push_back(tag.substr(0, 5));
        });
        auto second = info->onUpdate->AddListener([&] { calls.push_back("second"); });
        m.AddStateInfo(info, false);
        m.SetCurrentState(L::A);
        m.Update();
        m.Update();  // nothing is left to call
        // Each listener is called once: both in the first update, and neither in the second, which
        // finds no event.
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
    }
}

// A machine that found no update in its state must still run one given to it afterwards: an event
// put on the description, the entry replaced by one with an update, or a change of state.
TEST(StateMachineTest, UpdateGivenAfterAnEmptyUpdateRuns) {
    using Info = std::shared_ptr<StateInfo<L>>;
    // The three ways reach the machine differently. The first changes only the shared description,
    // without any call to the machine, so the machine cannot rely on having been told.
    const struct {
        const char* name;
        void (*give)(Info&, StateMachine<L>&, const std::shared_ptr<engine::Event<>>&);
    } cases[] = {
        {"event put on the description",
         [](Info& info, StateMachine<L>&, const std::shared_ptr<engine::Event<>>& e) { info->onUpdate = e; }},
        {"entry replaced",
         [](Info&, StateMachine<L>& m, const std::shared_ptr<engine::Event<>>& e) {
             m.AddStateInfo(std::make_shared<StateInfo<L>>(L::A, nullptr, e), true);
         }},
        {"state changed",
         [](Info&, StateMachine<L>& m, const std::shared_ptr<engine::Event<>>& e) {
             m.AddStateInfo(std::make_shared<StateInfo<L>>(L::B, nullptr, e), false);
             // The update belongs to B, which was registered while A was current, so it can run
             // only after this change.
             m.SetCurrentState(L::B);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StateMachine<L> m;
        Info info = std::make_shared<StateInfo<L>>(L::A);
        m.AddStateInfo(info, false);
        m.SetCurrentState(L::A);
        // This empty update has to come before the new one is given: it is the moment when a
        // machine could note that its state has nothing to run.
        m.Update();
        int updates = 0;
        auto event = std::make_shared<engine::Event<>>();
        auto sub = event->AddListener([&] { ++updates; });
        c.give(info, m, event);
        m.Update();
        EXPECT_EQ(updates, 1);
    }
}

using State = Zarnet::BaseCharacter::State;

// A unit object without a scene: only its machine matters here.
class Probe : public Zarnet::BaseCharacter {
public:
    // Each overridden hook writes its name, so the log shows which built-in state actions ran and
    // in what order.
    std::vector<std::string> log;
    void OnStart() override { log.push_back("Start"); }
    void OnDie() override { log.push_back("Die"); }
    void OnWin() override { log.push_back("Win"); }
    void OnLose() override { log.push_back("Lose"); }
};

// A unit is first put into one state and then told to enter another, which it must refuse.
struct DeadCase {
    State from;
    State told;
};
void PrintTo(const DeadCase& c, std::ostream* os) {
    *os << Zarnet::StateLabelName(c.from) << " told " << Zarnet::StateLabelName(c.told);
}

class DeadStates : public ::testing::TestWithParam<DeadCase> {};

TEST_P(DeadStates, AcceptNoChange) {
    Probe p;
    p.BaseInit();
    p.ChangeState(GetParam().from, State::None, nullptr, nullptr);
    // Entering the first state has logged its own hook, so the log is emptied to leave only what
    // the refused change might add.
    p.log.clear();
    p.ChangeState(GetParam().told, State::None, nullptr, nullptr);
    EXPECT_EQ(p.GetState(), GetParam().from);
    EXPECT_TRUE(p.log.empty());
}

// Die, Win and Lose are final. Even Die told Die is refused, whereas Start told Start is entered
// again, as the next test shows.
INSTANTIATE_TEST_SUITE_P(Units, DeadStates,
                         ::testing::Values(DeadCase{State::Die, State::Start},
                                           DeadCase{State::Die, State::Win},
                                           DeadCase{State::Die, State::Lose},
                                           DeadCase{State::Die, State::Die}, DeadCase{State::Win, State::Die},
                                           DeadCase{State::Lose, State::Start}),
                         rowfall::test::ParamName());

TEST(BaseCharacterTest, SameStateReentersAndReusedObjectsGetOneBuiltInEntry) {
    Probe p;
    // A template entry for Die is replaced by the built-in one.
    auto templateDie = std::make_shared<StateInfo<State>>(State::Die, std::make_shared<engine::Event<>>());
    bool templateRan = false;
    auto sub4 = templateDie->onStart->AddListener([&] { templateRan = true; });
    // The template's entry is in the list before BaseInit runs, so the built-in Die has to take
    // its place instead of being added beside it.
    p.stateInfos.push_back(templateDie);
    p.BaseInit();
    // A second call stands for an object that is used again. It must leave one Start entry, not
    // two.
    p.BaseInit();
    int builtInStarts = 0;
    for (const auto& info : p.stateInfos) builtInStarts += info->state == State::Start ? 1 : 0;
    EXPECT_EQ(builtInStarts, 1);
    p.ChangeState(State::Start, State::None, nullptr, nullptr);
    p.ChangeState(State::Start, State::None, nullptr, nullptr);
    // Die comes last because no later change would be accepted.
    p.ChangeState(State::Die, State::None, nullptr, nullptr);
    EXPECT_EQ(p.log, (std::vector<std::string>{"Start", "Start", "Die"}));
    EXPECT_FALSE(templateRan);
}

TEST(BaseCharacterTest, ChangeToALabelWithoutEntryOnlyRunsTheNotSupportedEvents) {
    Probe p;
    // The description has a start and a stop event but no update. It goes into the separate list
    // of states that are not supported, so Attack gets no entry of its own.
    auto attack = std::make_shared<StateInfo<State>>(State::Attack, std::make_shared<engine::Event<>>(),
                                                     nullptr, std::make_shared<engine::Event<>>());
    std::vector<std::string> calls;
    auto sub5 = attack->onStart->AddListener([&] { calls.push_back("enter Attack"); });
    auto sub6 = attack->onStop->AddListener([&] { calls.push_back("leave Attack"); });
    p.notSupportStateInfos.push_back(attack);
    p.BaseInit();
    p.ChangeState(State::Attack, State::None, nullptr, nullptr);
    // Attack is named as the second argument here, and its stop event runs although the state was
    // never registered.
    p.ChangeState(State::Start, State::Attack, nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Attack", "leave Attack"}));
    EXPECT_EQ(p.GetState(), State::Start);
}

// A unit skips its machines' updates while none has one; an update given afterwards to the root or
// to any module, in any way, runs from the next frame on.
TEST_F(UnitsTest, UnitRunsAnUpdateGivenToAnyOfItsMachinesAfterAQuietFrame) {
    using Info = std::shared_ptr<StateInfo<State>>;
    using EventPtr = std::shared_ptr<engine::Event<>>;
    using Step = void (*)(Zarnet::BaseCharacter&, const EventPtr&);
    // Each way has a step before the quiet frames and one after them. The steps take the machine's
    // owner as an argument, so the same pair serves the root and its modules.
    const struct {
        const char* name;
        Step prepare;  // before the quiet frames
        Step give;
    } ways[] = {
        {"event put on the current description", [](Zarnet::BaseCharacter&, const EventPtr&) {},
         [](Zarnet::BaseCharacter& c, const EventPtr& e) {
             // The unit's list and its machine share the descriptions, so an event put on the one
             // with the current label reaches the machine without a call to it.
             for (const Info& info : c.stateInfos)
                 if (info->state == c.GetState()) info->onUpdate = e;
         }},
        {"current entry replaced", [](Zarnet::BaseCharacter&, const EventPtr&) {},
         [](Zarnet::BaseCharacter& c, const EventPtr& e) {
             // The entry is replaced on the machine itself, past the unit, so the unit cannot
             // learn of it through its own methods.
             c.mainMachine->AddStateInfo(std::make_shared<StateInfo<State>>(c.GetState(), nullptr, e), true);
         }},
        {"state changed",
         [](Zarnet::BaseCharacter& c, const EventPtr& e) {
             // The Attack entry already has its update during the quiet frames, but it is not the
             // current state, so nothing may run until the change.
             c.mainMachine->AddStateInfo(std::make_shared<StateInfo<State>>(State::Attack, nullptr, e), true);
         },
         [](Zarnet::BaseCharacter& c, const EventPtr&) { c.mainMachine->SetCurrentState(State::Attack); }},
    };
    MakeWorld({ItemID::A});
    for (const auto& way : ways) {
        MainCharacter* unit = Spawn(ItemID::A, CharacterSide::Player, glm::vec3(0.0f));
        // The root is tested together with its modules, five machines in all, because the unit may
        // skip updates only while none of them has one.
        std::vector<Zarnet::BaseCharacter*> machines{unit};
        machines.insert(machines.end(), unit->subMachines.begin(), unit->subMachines.end());
        ASSERT_EQ(machines.size(), 5u);
        for (size_t i = 0; i < machines.size(); ++i) {
            SCOPED_TRACE(std::string(way.name) + " on machine " + std::to_string(i));
            int updates = 0;
            auto event = std::make_shared<engine::Event<>>();
            auto sub = event->AddListener([&] { ++updates; });
            way.prepare(*machines[i], event);
            // Two frames with nothing to run let the unit settle into skipping before the update
            // is given.
            unit->OnUpdate();
            unit->OnUpdate();
            ASSERT_EQ(updates, 0);
            way.give(*machines[i], event);
            unit->OnUpdate();
            unit->OnUpdate();
            // Two frames must give exactly two calls: the first is not missed, and no machine is
            // updated twice in a frame.
            EXPECT_EQ(updates, 2);
            // Quiet again for the next machine.
            machines[i]->mainMachine->AddStateInfo(
                std::make_shared<StateInfo<State>>(machines[i]->GetState()), true);
        }
    }
}

}  // namespace
