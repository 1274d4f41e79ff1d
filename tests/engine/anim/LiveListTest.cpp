/*
 * Drives a live list through small probe components that add themselves when they awake, then
 * checks which labels a walk meets and in what order. The fixture owns the list and publishes it
 * through a file-wide pointer, which has to be set before a probe awakes. A probe can carry a
 * one-off action that the walk runs on meeting it, so the parameterised cases can change the
 * membership halfway through a walk and compare that walk with the next.
 */
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {
struct Probe;
// Awake takes no arguments, so a probe reaches the fixture's list through this pointer.
detail::LiveList<Probe>* list = nullptr;

struct Probe : Component {
    std::string label;
    std::function<void()> act;  // runs once, the next time the walk meets it
    explicit Probe(std::string l) : label(std::move(l)) {}
    void Awake() override { list->Add(this); }
    bool WantsUpdates() const override { return false; }
};

// Under an inactive parent the probe awakes, and so joins the list, only when the parent is
// activated, which may be after probes made later.
Probe* Make(const std::string& label, Transform* parent = nullptr) {
    return GameObject::Create(label, parent)->AddComponent<Probe>(label);
}

class LiveListTest : public AnimTest {
protected:
    void SetUp() override {
        AnimTest::SetUp();
        held = std::make_unique<detail::LiveList<Probe>>();
        list = held.get();
    }
    // The base tears down first, while the list still exists; the list itself goes later, with the
    // fixture.
    void TearDown() override {
        AnimTest::TearDown();
        list = nullptr;
    }
    static std::vector<std::string> Walk() {
        std::vector<std::string> met;
        list->ForEachActive([&](Probe* p) {
            met.push_back(p->label);
            // The action is emptied before it runs, so a walk started inside it meets the same
            // probe without running it again and recursing without end.
            if (auto f = std::exchange(p->act, nullptr)) f();
        });
        return met;
    }
    std::unique_ptr<detail::LiveList<Probe>> held;
};

using Labels = std::vector<std::string>;
}  // namespace

TEST_F(LiveListTest, MembersThatLeaveComeBackToTheOrderTheyWereAddedIn) {
    GameObject* parent = GameObject::Create("parent");
    parent->SetActive(false);
    Probe* a = Make("a");
    Make("late", parent->transform());  // awakes, and so joins, last
    Probe* b = Make("b");
    Probe* c = Make("c");
    parent->SetActive(true);
    EXPECT_EQ(Walk(), (Labels{"a", "b", "c", "late"}));
    // Three ways to leave: an inactive object, a disabled component and an inactive parent. Each
    // return must restore the old place and not append at the end.
    a->gameObject()->SetActive(false);
    b->SetEnabled(false);
    parent->SetActive(false);
    EXPECT_EQ(Walk(), (Labels{"c"}));
    parent->SetActive(true);
    b->SetEnabled(true);
    EXPECT_EQ(Walk(), (Labels{"b", "c", "late"}));
    a->gameObject()->SetActive(true);
    EXPECT_EQ(Walk(), (Labels{"a", "b", "c", "late"}));
    GameObject::Destroy(c->gameObject());
    EXPECT_EQ(Walk(), (Labels{"a", "b", "late"})) << "marked for destruction";
}

namespace {
struct ListCase {
    const char* name;
    // What the first member does while the walk meets it, to one ahead and one already passed.
    std::function<void(Probe* ahead, Probe* passed)> act;
    // Labels met by the walk during which the action runs, then by a second walk with no action
    // left.
    std::vector<std::string> thisWalk;
    std::vector<std::string> nextWalk;
};
class LiveListChangeTest : public LiveListTest, public ::testing::WithParamInterface<ListCase> {};
}  // namespace

TEST_P(LiveListChangeTest, ChangesDuringAWalkTakeEffectWhereItHasNotBeen) {
    Probe* passed = Make("passed");
    Probe* first = Make("first");
    Probe* ahead = Make("ahead");
    Make("last");
    // The captured locals outlive the action, since the first walk below runs it within this same
    // scope.
    first->act = [&] { GetParam().act(ahead, passed); };
    EXPECT_EQ(Walk(), GetParam().thisWalk);
    EXPECT_EQ(Walk(), GetParam().nextWalk);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LiveListChangeTest,
    ::testing::Values(ListCase{"Disabled",
                               [](Probe* a, Probe*) { a->SetEnabled(false); },
                               {"passed", "first", "last"},
                               {"passed", "first", "last"}},
                      ListCase{"DestroyedAtOnce",
                               [](Probe* a, Probe*) { GameObject::DestroyImmediate(a->gameObject()); },
                               {"passed", "first", "last"},
                               {"passed", "first", "last"}},
                      ListCase{"ComponentDestroyedAtOnce",
                               [](Probe* a, Probe*) { GameObject::DestroyImmediate(a); },
                               {"passed", "first", "last"},
                               {"passed", "first", "last"}},
                      ListCase{"AheadLeftAndBack",
                               [](Probe* a, Probe*) {
                                   // Leaving and returning before the walk gets there must cost
                                   // the member neither its place nor its visit.
                                   a->gameObject()->SetActive(false);
                                   a->gameObject()->SetActive(true);
                               },
                               {"passed", "first", "ahead", "last"},
                               {"passed", "first", "ahead", "last"}},
                      ListCase{"PassedLeftAndBack",
                               [](Probe*, Probe* p) {
                                   // Its place is already behind the walk, so coming back must not
                                   // get it met a second time.
                                   p->SetEnabled(false);
                                   p->SetEnabled(true);
                               },
                               {"passed", "first", "ahead", "last"},
                               {"passed", "first", "ahead", "last"}},
                      // The new one is ahead of none: it waits for the next walk, behind everyone.
                      ListCase{"ANewOneWaits",
                               [](Probe*, Probe*) { Make("new"); },
                               {"passed", "first", "ahead", "last"},
                               {"passed", "first", "ahead", "last", "new"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LiveListTest, AMemberEnabledDuringAWalkIsMetWhenItsPlaceIsStillAhead) {
    Probe* passed = Make("passed");
    Probe* first = Make("first");
    Probe* ahead = Make("ahead");
    passed->SetEnabled(false);
    ahead->gameObject()->SetActive(false);
    EXPECT_EQ(Walk(), (Labels{"first"}));
    // The outer walk stands at "first", the second of three places: "passed" comes back behind it
    // and is missed until the next walk, "ahead" comes back in front and is met.
    first->act = [&] {
        passed->SetEnabled(true);
        ahead->gameObject()->SetActive(true);
        // A walk within the walk sees the same list and leaves the outer one where it was.
        EXPECT_EQ(Walk(), (Labels{"passed", "first", "ahead"}));
    };
    EXPECT_EQ(Walk(), (Labels{"first", "ahead"}));
    EXPECT_EQ(Walk(), (Labels{"passed", "first", "ahead"}));
}

// The probe still stands after its list is freed, so disabling and destroying it must not reach
// into the list. There is nothing to compare: the test passes by running to its end.
TEST_F(LiveListTest, MembersOutliveTheirListSafely) {
    Probe* a = Make("a");
    held.reset();
    list = nullptr;
    a->SetEnabled(false);
    GameObject::DestroyImmediate(a->gameObject());
}
