/*
 * Checks the order in which the engine calls Update on components, and what happens when members
 * leave, return or arrive, between frames or during the walk itself. Members write their labels to
 * a shared log, and one of them can carry an action that changes the others from inside its
 * Update. The tests run a frame, take the Update entries from the log and compare them with the
 * expected order. A type with a lower execution order stands in front of the rest, so places both
 * behind and ahead of the walk can be tried.
 */
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "engine/core/ExecutionOrder.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
// Shared by all members and tests; SetUp clears it, and so does each Updates call.
std::vector<std::string> ran;

// Logs its Update and LateUpdate; `act` runs once, in the first Update it gets.
struct Member : Component {
    std::string label;
    std::function<void()> act;
    explicit Member(std::string l) : label(std::move(l)) {}
    void Update() override {
        ran.push_back(label);
        // The action is taken out of the member before it is called, so it cannot run again in a
        // later frame.
        if (auto f = std::exchange(act, nullptr)) f();
    }
    // The trailing quote tells LateUpdate entries from Update entries, so labels must not end in
    // one.
    void LateUpdate() override { ran.push_back(label + "'"); }
};
// A separate type, because the execution order is set per type and not per object.
struct EarlyMember : Member {
    using Member::Member;
};

class UpdateWalkTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ran.clear();
        // Puts EarlyMember ahead of Member, whatever order they are created in.
        ExecutionOrder::Set<EarlyMember>(-10);
    }
    Member* Make(const std::string& label) { return GameObject::Create(label)->AddComponent<Member>(label); }
    // Runs one frame and gives back the Update calls of it.
    static std::vector<std::string> Updates() {
        ran.clear();
        Frames(1);
        std::vector<std::string> out;
        // Drops the LateUpdate entries; the full log stays in ran for tests that want both.
        // Reading back() needs labels that are not empty.
        for (auto& r : ran)
            if (r.back() != '\'') out.push_back(r);
        return out;
    }
};
}  // namespace

TEST_F(UpdateWalkTest, MembersThatLeaveComeBackToTheirOwnPlace) {
    Member* a = Make("a");
    Member* b = Make("b");
    Member* c = Make("c");
    Make("d");
    auto* early = GameObject::Create("e")->AddComponent<EarlyMember>("e");
    // "e" was created last but runs first by its execution order; the others follow in the order
    // they were made.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    // Members leave in two ways, by disabling the component and by deactivating its object, and
    // both must give the place back later.
    b->SetEnabled(false);
    c->gameObject()->SetActive(false);
    a->gameObject()->SetActive(false);
    early->SetEnabled(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"d"}));
    // Back in the opposite order, over two frames, like pooled objects.
    c->gameObject()->SetActive(true);
    early->SetEnabled(true);
    // "c" returns ahead of "d", although it was switched on after "d" had been running alone.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"e", "c", "d"}));
    b->SetEnabled(true);
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    // Under a parent that goes away and comes back.
    GameObject* parent = GameObject::Create("parent");
    // Only b is moved under the parent, so switching the parent off must silence b without
    // touching b's own active flag.
    b->transform()->SetParent(parent->transform());
    parent->SetActive(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"e", "a", "c", "d"}));
    parent->SetActive(true);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"e", "a", "b", "c", "d"}));
    // The raw log of the same frame: every Update comes before the first LateUpdate, and both
    // follow the same order.
    EXPECT_EQ(ran, (std::vector<std::string>{"e", "a", "b", "c", "d", "e'", "a'", "b'", "c'", "d'"}));
}

namespace {
// One change made in the middle of the walk, with the Update order expected in that frame and in
// the one after.
struct WalkCase {
    const char* name;
    // What the first member does to the others during its Update.
    std::function<void(Member* later, Member* earlier)> act;
    std::vector<std::string> thisFrame;
    std::vector<std::string> nextFrame;
};

class UpdateWalkChangeTest : public UpdateWalkTest, public ::testing::WithParamInterface<WalkCase> {};
}  // namespace

TEST_P(UpdateWalkChangeTest, ChangesByAnEarlierMemberTakeEffectWhereTheWalkHasNotBeen) {
    auto* early = GameObject::Create("early")->AddComponent<EarlyMember>("early");
    Member* first = Make("first");
    Member* later = Make("later");
    Make("last");
    // A first frame with no action set, so the change below meets members that are already
    // running.
    Frames(1);
    // Fires in the next frame, when early has had its turn and later and last have not. The
    // captured locals live until the test ends, so references are enough.
    first->act = [&] { GetParam().act(later, early); };
    EXPECT_EQ(Updates(), GetParam().thisFrame);
    EXPECT_EQ(Updates(), GetParam().nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateWalkChangeTest,
    ::testing::Values(WalkCase{"Disabled",
                               [](Member* l, Member*) { l->SetEnabled(false); },
                               {"early", "first", "last"},
                               {"early", "first", "last"}},
                      WalkCase{"Deactivated",
                               [](Member* l, Member*) { l->gameObject()->SetActive(false); },
                               {"early", "first", "last"},
                               {"early", "first", "last"}},
                      WalkCase{"DestroyedAtTheEndOfTheFrame",
                               [](Member* l, Member*) { GameObject::Destroy(l->gameObject()); },
                               {"early", "first", "last"},
                               {"early", "first", "last"}},
                      WalkCase{"DestroyedAtOnce",
                               [](Member* l, Member*) { GameObject::DestroyImmediate(l->gameObject()); },
                               {"early", "first", "last"},
                               {"early", "first", "last"}},
                      WalkCase{"DisabledAndBackBeforeItsTurn",
                               [](Member* l, Member*) {
                                   // Both calls happen before the walk gets to this member, so it
                                   // keeps its turn and runs once.
                                   l->SetEnabled(false);
                                   l->SetEnabled(true);
                               },
                               {"early", "first", "later", "last"},
                               {"early", "first", "later", "last"}},
                      // Already passed: it waits for the next frame, then takes its own place again.
                      WalkCase{"AnEarlierOneLeftAndBack",
                               [](Member*, Member* e) {
                                   // It has already run in this frame, so coming back must not
                                   // give it a second Update.
                                   e->SetEnabled(false);
                                   e->SetEnabled(true);
                               },
                               {"early", "first", "later", "last"},
                               {"early", "first", "later", "last"}},
                      WalkCase{"AnEarlierOneLeft",
                               [](Member*, Member* e) { e->gameObject()->SetActive(false); },
                               {"early", "first", "later", "last"},
                               {"first", "later", "last"}},
                      WalkCase{"ANewOneWaits",
                               [](Member*, Member*) {
                                   // Its place, after "early" but before "first", is already
                                   // behind the walk, so it is first seen in the next frame.
                                   GameObject::Create("new")->AddComponent<EarlyMember>("new");
                               },
                               {"early", "first", "later", "last"},
                               {"early", "new", "first", "later", "last"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateWalkTest, AMemberEnabledDuringTheWalkRunsWhenItsPlaceIsStillAhead) {
    auto* early = GameObject::Create("early")->AddComponent<EarlyMember>("early");
    Member* first = Make("first");
    Member* later = Make("later");
    Frames(1);
    // One member is left out on each side of "first", so a single action can bring back one behind
    // the walk and one ahead of it.
    early->SetEnabled(false);
    later->gameObject()->SetActive(false);
    EXPECT_EQ(Updates(), (std::vector<std::string>{"first"}));
    first->act = [&] {
        early->SetEnabled(true);
        later->gameObject()->SetActive(true);
    };
    // "later" still gets its turn in this frame, while "early" has been passed and waits for the
    // next.
    EXPECT_EQ(Updates(), (std::vector<std::string>{"first", "later"}));
    EXPECT_EQ(Updates(), (std::vector<std::string>{"early", "first", "later"}));
}

TEST_F(UpdateWalkTest, RegistryKeepsItsOrderThroughDestroysAndLateArrivals) {
    std::vector<Member*> made;
    for (int i = 0; i < 6; ++i) made.push_back(Make("m" + std::to_string(i)));
    // Takes two members out of the middle, so the registry has gaps when the new ones arrive.
    GameObject::DestroyImmediate(made[1]->gameObject());
    GameObject::DestroyImmediate(made[4]->gameObject());
    // Arrivals while the holes are still there: one sorts first, one last.
    GameObject::Create("e")->AddComponent<EarlyMember>("e");
    Make("m6");
    // Another removal after the arrivals: of m0 to m5 this leaves m0, m2 and m3.
    GameObject::DestroyImmediate(made[5]->gameObject());
    std::vector<std::string> order;
    // The cast relies on every registered component being a Member; this test creates no other
    // kind.
    for (Component* c : Engine::components()) order.push_back(static_cast<Member*>(c)->label);
    EXPECT_EQ(order, (std::vector<std::string>{"e", "m0", "m2", "m3", "m6"}));
    // The frame must visit the members in the same order as the registry lists them.
    EXPECT_EQ(Updates(), order);
}
