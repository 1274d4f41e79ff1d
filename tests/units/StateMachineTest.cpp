// The labelled state machine and the unit base's change of state over it.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/ParamName.h"
#include "units/BaseCharacter.h"
#include "units/StateMachine.h"

namespace {

enum class L { A = 1, B = 2, C = 3 };
[[maybe_unused]] std::string StateLabelName(L l) {
    return l == L::A ? "A" : l == L::B ? "B" : "C";
}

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
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start A", "stop A", "start A"}));
    EXPECT_EQ(m.ToString(), "A");
}

TEST(StateMachineTest, UnregisteredLabelThrowsAfterStoppingAndKeepsTheOldState) {
    StateMachine<L> m;
    Recorder r;
    m.AddState(L::A, r.Log("start A"), {}, r.Log("stop A"));
    m.SetCurrentState(L::A);
    EXPECT_THROW(m.SetCurrentState(L::C), std::out_of_range);
    EXPECT_EQ(r.calls, (std::vector<std::string>{"start A", "stop A"}));
    EXPECT_EQ(m.CurrentState(), L::A);
}

TEST(StateMachineTest, ReadingBeforeAnyStateAndUpdatingWithoutOne) {
    StateMachine<L> m;
    EXPECT_THROW(m.CurrentState(), std::logic_error);
    EXPECT_NO_THROW(m.Update());
}

TEST(StateMachineTest, StateInfoOverrideAndLateListeners) {
    StateMachine<L> m;
    std::vector<std::string> calls;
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
    m.AddStateInfo(second, true);
    m.SetCurrentState(L::A);
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "first", "late", "second"}));

    // A description without events yields a state whose actions do nothing.
    m.AddStateInfo(std::make_shared<StateInfo<L>>(L::B), false);
    EXPECT_NO_THROW(m.SetCurrentState(L::B));
    EXPECT_NO_THROW(m.Update());
    EXPECT_EQ(m.allStateLabels(), (std::vector<L>{L::A, L::B}));
}

using State = Zarnet::BaseCharacter::State;

// A unit object without a scene: only its machine matters here.
class Probe : public Zarnet::BaseCharacter {
public:
    std::vector<std::string> log;
    void OnStart() override { log.push_back("Start"); }
    void OnDie() override { log.push_back("Die"); }
    void OnWin() override { log.push_back("Win"); }
    void OnLose() override { log.push_back("Lose"); }
};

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
    p.log.clear();
    p.ChangeState(GetParam().told, State::None, nullptr, nullptr);
    EXPECT_EQ(p.GetState(), GetParam().from);
    EXPECT_TRUE(p.log.empty());
}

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
    p.stateInfos.push_back(templateDie);
    p.BaseInit();
    p.BaseInit();
    int builtInStarts = 0;
    for (const auto& info : p.stateInfos) builtInStarts += info->state == State::Start ? 1 : 0;
    EXPECT_EQ(builtInStarts, 1);
    p.ChangeState(State::Start, State::None, nullptr, nullptr);
    p.ChangeState(State::Start, State::None, nullptr, nullptr);
    p.ChangeState(State::Die, State::None, nullptr, nullptr);
    EXPECT_EQ(p.log, (std::vector<std::string>{"Start", "Start", "Die"}));
    EXPECT_FALSE(templateRan);
}

TEST(BaseCharacterTest, ChangeToALabelWithoutEntryOnlyRunsTheNotSupportedEvents) {
    Probe p;
    auto attack = std::make_shared<StateInfo<State>>(State::Attack, std::make_shared<engine::Event<>>(),
                                                     nullptr, std::make_shared<engine::Event<>>());
    std::vector<std::string> calls;
    auto sub5 = attack->onStart->AddListener([&] { calls.push_back("enter Attack"); });
    auto sub6 = attack->onStop->AddListener([&] { calls.push_back("leave Attack"); });
    p.notSupportStateInfos.push_back(attack);
    p.BaseInit();
    p.ChangeState(State::Attack, State::None, nullptr, nullptr);
    p.ChangeState(State::Start, State::Attack, nullptr, nullptr);
    EXPECT_EQ(calls, (std::vector<std::string>{"enter Attack", "leave Attack"}));
    EXPECT_EQ(p.GetState(), State::Start);
}

}  // namespace
