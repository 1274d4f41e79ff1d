/*
 * Checks the life of pooled content: Emit takes an instance of a template, puts it in the registry
 * of live content and in the query groups it lists, and a kill takes it out of both and returns it
 * to the pool. The registry and the groups are static, so the fixture calls InitAll first, then
 * builds its templates and the manager. Since the pool hands the same instance out again, many
 * tests check that nothing from one life, such as a listener, a timer or a hold, reaches the next.
 */
#include <gmock/gmock.h>

#include "ContentFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "framework/LifeRef.h"

using Kestor::GameCore::ILiveContent;
using Zarnet::Item;

namespace {

// Counts the kill hook, so a kill that takes effect twice shows as 2. Nothing here resets the
// count when the pool reuses the instance.
struct Unit : Item {
    int kills = 0;
    void OnKill() override { ++kills; }
};

class LiveContentTest : public ContentTest {
protected:
    void SetUp() override {
        ContentTest::SetUp();
        ILiveContentPoolable::InitAll();
        // Units list two groups, so one emission or kill must show up in both.
        unitTemplate = ItemTemplate<Unit>("Unit", ItemID::A, [](Unit& u) {
            u.isQuery = true;
            u.queryIndexs = {QueryID::Enemy, QueryID::AllEnemy};
        });
        // With frames of 0.1 s, a live time of 2 runs out after about 20 frames.
        timedTemplate = ItemTemplate("Timed", ItemID::Fx_Die, [](Item& i) {
            i.autoKill = true;
            i.liveTime = 2;
        });
        manager = MakeManager();
    }
    // The cast is unchecked and holds because SetUp ties ItemID::A to a template that carries a
    // Unit.
    static Unit* EmitUnit() { return static_cast<Unit*>(ContentPoolable::Emit(ItemID::A)); }
    template <class V>
    static std::vector<Unit*> List(V view) {
        // Copies out what the view yields now, so the result can be compared as a plain list.
        std::vector<Unit*> out;
        for (Unit* u : view) out.push_back(u);
        return out;
    }
    static size_t GroupSize(QueryID id) {
        // Reads the group's own container by the id's number, not through a view, so an entry that
        // a view would skip still counts.
        return ILiveContentPoolable::queryContent()[static_cast<int>(id)].size();
    }

    engine::GameObject* unitTemplate = nullptr;
    engine::GameObject* timedTemplate = nullptr;
    ContentPoolable* manager = nullptr;
};

TEST_F(LiveContentTest, QueriesYieldOncePerListedGroup) {
    Unit* u = EmitUnit();
    using testing::ElementsAre;
    // Groups are walked one after the other without removing duplicates, so a unit in both
    // requested groups comes twice.
    EXPECT_THAT(List(ILiveContentPoolable::GetAll<Unit>({QueryID::Enemy, QueryID::AllEnemy})),
                ElementsAre(u, u));
    EXPECT_THAT(List(ILiveContentPoolable::GetAll<Unit>(QueryID::AllEnemy)), ElementsAre(u));
    EXPECT_TRUE(List(ILiveContentPoolable::GetAll<Unit>(QueryID::Player)).empty());
    // A view reads the group when it is enumerated, not when it is made.
    auto view = ILiveContentPoolable::GetAll<Unit>(QueryID::Enemy);
    // Joins after the view was made but before it is walked, and must still appear.
    Unit* later = EmitUnit();
    EXPECT_THAT(List(view), ElementsAre(u, later));
}

TEST_F(LiveContentTest, ChangeEventsFireAtJoinAndLeaveAndTheKillLeavesEverything) {
    int enemy = 0, allEnemy = 0, player = 0;
    auto sub1 = ILiveContentPoolable::AddListener(QueryID::Enemy, [&] { ++enemy; });
    auto sub2 = ILiveContentPoolable::AddListener(QueryID::AllEnemy, [&] { ++allEnemy; });
    auto sub3 = ILiveContentPoolable::AddListener(QueryID::Player, [&] { ++player; });
    Unit* u = EmitUnit();
    // The join raises each listed group's event once and the kill raises it again, giving 2.
    // Player is not listed by the template and stays at 0.
    EXPECT_EQ(enemy, 1);
    EXPECT_EQ(allEnemy, 1);
    u->Kill();
    EXPECT_EQ(enemy, 2);
    EXPECT_EQ(allEnemy, 2);
    EXPECT_EQ(player, 0);
    EXPECT_EQ(GroupSize(QueryID::Enemy), 0u);
    EXPECT_EQ(GroupSize(QueryID::AllEnemy), 0u);
    EXPECT_FALSE(u->IsInQuery(QueryID::Enemy));
    EXPECT_TRUE(ILiveContent::all().empty());
}

TEST_F(LiveContentTest, ASecondKillDoesNothing) {
    Unit* u = EmitUnit();
    int changes = 0, despawns = 0;
    // Added after the emission, so it hears only the unit leaving.
    auto sub4 = ILiveContentPoolable::AddListener(QueryID::Enemy, [&] { ++changes; });
    // Persistent on purpose: a run-time listener is gone after the first despawn and could not
    // show a second one.
    u->OnDespawnEvent.AddPersistentListener([&] { ++despawns; });
    u->Kill();
    u->Kill();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(despawns, 1);
    EXPECT_EQ(u->kills, 1);
    EXPECT_EQ(manager->PoolOf(unitTemplate)->CountInactive(), 1u);
    // Pooled once, so two emissions get two objects.
    Unit* first = EmitUnit();
    Unit* second = EmitUnit();
    // The first emission reuses the pooled unit. If the second kill had pooled it again, the next
    // emission would return the same pointer.
    EXPECT_EQ(first, u);
    EXPECT_NE(second, first);
}

TEST_F(LiveContentTest, RunTimeListenersHearOneSpawnAndOneDespawn) {
    Unit* u = EmitUnit();
    int despawns = 0, configured = 0;
    auto sub5 = u->OnDespawnEvent.AddListener([&] { ++despawns; });
    u->OnDespawnEvent.AddPersistentListener([&] { ++configured; });
    u->Kill();
    ASSERT_EQ(EmitUnit(), u);
    u->Kill();
    // Two lives and two kills: the run-time listener ended with the first life, while the
    // persistent one heard both.
    EXPECT_EQ(despawns, 1);
    EXPECT_EQ(configured, 2);
}

// A hold on one life lets go at the kill, whether the kill ends in the pool or in destruction,
// and does not follow the pooled instance into its next emission.
TEST_F(LiveContentTest, ALifeHoldEndsWithItsLifeAndNotWithTheInstance) {
    using Kestor::GameCore::LifeRef;
    Unit* u = EmitUnit();
    const LifeRef<Unit> first(u);
    EXPECT_EQ(first.get(), u);
    u->Kill();
    EXPECT_EQ(first.get(), nullptr);
    ASSERT_EQ(EmitUnit(), u) << "the pool hands the same instance out again";
    EXPECT_EQ(first.get(), nullptr) << "a later life is someone else's";
    const LifeRef<Unit> second(u);
    EXPECT_EQ(second.get(), u);
    u->DestroyObj();
    // Checked straight after the call and again a frame later, so the hold must not wait for the
    // frame to pass before it lets go.
    EXPECT_FALSE(second);
    Frames(1);
    EXPECT_FALSE(second) << "destroyed";
    EXPECT_FALSE(LifeRef<Unit>(nullptr));
}

TEST_F(LiveContentTest, AKillFromASpawnListenerKeepsTheObjectOutOfTheRegistry) {
    Unit* u = EmitUnit();
    // This first life only serves to get at the instance's spawn event; after the kill, the next
    // Emit hands out the same object with the listener on it.
    u->Kill();
    auto sub6 = u->OnSpawnEvent.AddListener([u] { u->Kill(); });
    ASSERT_EQ(EmitUnit(), u);
    // The kill happens in the middle of Emit, so the rest of the emission must not register or
    // activate an object that is already dead.
    EXPECT_FALSE(u->IsRegistered());
    EXPECT_TRUE(ILiveContent::all().empty());
    EXPECT_EQ(GroupSize(QueryID::Enemy), 0u);
    EXPECT_FALSE(u->gameObject()->activeSelf());
}

TEST_F(LiveContentTest, UnitsMayDieWhileAGroupIsIterated) {
    std::vector<Unit*> units;
    for (int i = 0; i < 5; ++i) units.push_back(EmitUnit());
    std::vector<Unit*> seen;
    for (Unit* u : ILiveContentPoolable::GetAll<Unit>(QueryID::AllEnemy)) {
        seen.push_back(u);
        // Each visited unit kills itself and the next one; killed units are not yielded.
        u->Kill();
        auto it = std::find(units.begin(), units.end(), u);
        // The last unit has no next one, so the end check comes before the dereference.
        if (it + 1 != units.end()) (*(it + 1))->Kill();
    }
    // Unit 0 kills itself and 1, unit 2 kills itself and 3, and unit 4 kills only itself, which
    // leaves 0, 2 and 4 as the visited ones.
    EXPECT_THAT(seen, testing::ElementsAre(units[0], units[2], units[4]));
    EXPECT_EQ(GroupSize(QueryID::AllEnemy), 0u);
}

TEST_F(LiveContentTest, LongGroupsKeepJoinOrderThroughManyKills) {
    std::vector<Unit*> units;
    for (int i = 0; i < 60; ++i) units.push_back(EmitUnit());
    std::vector<Unit*> kept;
    // Indices 2, 5, 8 up to 59 stay, so 20 of the 60 units survive and 40 leave from places spread
    // over the whole group.
    for (size_t i = 0; i < units.size(); ++i) (i % 3 == 2 ? kept.push_back(units[i]) : units[i]->Kill());
    // Compared as ordered lists: taking members out must not reorder those that stay, in the group
    // or in the registry.
    EXPECT_EQ(List(ILiveContentPoolable::GetAll<Unit>(QueryID::Enemy)), kept);
    EXPECT_EQ(ILiveContent::GetAll<Unit>(), kept);
    EXPECT_EQ(ILiveContent::all().size(), kept.size());
    // Every survivor still leaves its own place.
    for (Unit* u : kept) u->Kill();
    EXPECT_TRUE(ILiveContent::all().empty());
    EXPECT_EQ(GroupSize(QueryID::Enemy), 0u);
    EXPECT_EQ(GroupSize(QueryID::AllEnemy), 0u);
}

TEST_F(LiveContentTest, SelfKillAfterItsLiveTimeInGameTime) {
    int despawns = 0;
    Item* timed = ContentPoolable::Emit(ItemID::Fx_Die);
    timed->OnDespawnEvent.AddPersistentListener([&] { ++despawns; });
    Frames(19);  // 1.9 s
    EXPECT_TRUE(timed->IsRegistered());
    // 21 frames make 2.1 s. Checking at 1.9 s and 2.1 s keeps the test away from rounding at
    // exactly 2 s.
    Frames(2);
    EXPECT_FALSE(timed->IsRegistered());
    EXPECT_FALSE(timed->gameObject()->activeSelf());
    // Another 4 s, twice the live time, would bring out a timer that fires again.
    Frames(40);
    EXPECT_EQ(despawns, 1);
}

TEST_F(LiveContentTest, SelfKillNeverRunsAtTimeScaleZero) {
    // Set before the emission, so the timer starts with game time standing still and 100 frames
    // add nothing to it.
    engine::Time::SetTimeScale(0);
    Item* timed = ContentPoolable::Emit(ItemID::Fx_Die);
    Frames(100);
    EXPECT_TRUE(timed->IsRegistered());
    engine::Time::SetTimeScale(1);
    // The whole live time is still ahead once time runs again, hence 21 frames and not fewer.
    Frames(21);
    EXPECT_FALSE(timed->IsRegistered());
}

TEST_F(LiveContentTest, KilledBeforeItsTimerEndsStaysKilledOnce) {
    int despawns = 0;
    Item* timed = ContentPoolable::Emit(ItemID::Fx_Die);
    timed->OnDespawnEvent.AddPersistentListener([&] { ++despawns; });
    Frames(5);
    timed->Kill();
    ASSERT_EQ(ContentPoolable::Emit(ItemID::Fx_Die), timed);
    Frames(16);  // the first life's deadline has passed, the new one has not
    EXPECT_TRUE(timed->IsRegistered());
    // 16 + 6 frames make 2.2 s of the second life, so its own timer has ended it. The two despawns
    // are the kill by hand and this one.
    Frames(6);
    EXPECT_EQ(despawns, 2);
}

TEST_F(LiveContentTest, TeardownKillsEverythingAndDropsTheGroupEvents) {
    Unit* a = EmitUnit();
    Unit* b = EmitUnit();
    Unit* c = EmitUnit();
    int changes = 0;
    auto sub7 = ILiveContentPoolable::AddListener(QueryID::Enemy, [&] { ++changes; });
    // Kills from inside the teardown: another member, and a nested teardown.
    auto sub8 = a->OnDespawnEvent.AddListener([b] { b->Kill(); });
    // Killing a kills b, whose despawn starts the teardown again while the outer one is still
    // running. Each unit must still be killed and pooled once.
    auto sub9 = b->OnDespawnEvent.AddListener([] { ILiveContentPoolable::KillEverything(); });
    ILiveContentPoolable::KillEverything();
    // The units leave their groups, yet group listeners hear nothing of a teardown.
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(ILiveContent::all().empty());
    EXPECT_TRUE(ILiveContentPoolable::OnContentChanged().empty());
    EXPECT_EQ(GroupSize(QueryID::Enemy), 0u);
    for (Unit* u : {a, b, c}) EXPECT_EQ(u->kills, 1);
    EXPECT_EQ(manager->PoolOf(unitTemplate)->CountInactive(), 3u);
    ILiveContentPoolable::InitAll();
    // The teardown emptied the table of group events, and InitAll fills it again.
    EXPECT_EQ(ILiveContentPoolable::OnContentChanged().size(), 4u);
}

TEST_F(LiveContentTest, MembersDestroyedFromOutsideAreSkipped) {
    Unit* a = EmitUnit();
    Unit* b = EmitUnit();
    // Destroyed without Kill, so the unit has not left its groups in the usual way. The lists must
    // already skip it before the next frame.
    engine::GameObject::Destroy(a->gameObject());
    EXPECT_THAT(List(ILiveContentPoolable::GetAll<Unit>(QueryID::Enemy)), testing::ElementsAre(b));
    EXPECT_THAT(ILiveContent::GetAll<Unit>(), testing::ElementsAre(b));
    Frames(1);
    // The teardown must also get past the member whose object is gone and still kill b.
    ILiveContentPoolable::KillEverything();
    EXPECT_EQ(b->kills, 1);
    EXPECT_TRUE(ILiveContent::all().empty());
}

TEST_F(LiveContentTest, RegistryListsByTypeTemplateAndCondition) {
    Unit* u1 = EmitUnit();
    Item* fx = ContentPoolable::Emit(ItemID::Fx_Die);
    Unit* u2 = EmitUnit();
    using testing::ElementsAre;
    // Unit derives from Item, so asking for Item lists both kinds in the order they were emitted.
    EXPECT_THAT(ILiveContent::GetAll<Item>(), ElementsAre(u1, fx, u2));
    // The empty condition lets everything through, and only the template narrows the list.
    EXPECT_THAT(ILiveContent::GetAll<Item>({}, timedTemplate), ElementsAre(fx));
    EXPECT_THAT(ILiveContent::GetAll<Unit>([u2](Unit* u) { return u != u2; }), ElementsAre(u1));
    EXPECT_EQ(ILiveContent::Count<Unit>(), 2);
    // Type and template must both match: fx has this template but is no Unit.
    EXPECT_FALSE(ILiveContent::Contains<Unit>({}, timedTemplate));
}

TEST_F(LiveContentTest, EqualContentComparesTemplates) {
    Unit* u1 = EmitUnit();
    Unit* u2 = EmitUnit();
    Item* fx = ContentPoolable::Emit(ItemID::Fx_Die);
    auto* templ = unitTemplate->GetComponent<Unit>();
    // Has the same type as the units but comes from no template, so it equals none of them.
    auto* loose = engine::GameObject::Create("Loose")->AddComponent<Unit>();
    // Content is equal when it shares a template, and a template equals its own instances
    // whichever side it stands on.
    struct Case {
        const char* what;
        const ILiveContent* self;
        const ILiveContent* other;
        bool equal;
    } cases[] = {
        {"absent", u1, nullptr, false},
        {"itself", u1, u1, true},
        {"same template", u1, u2, true},
        {"other template", u1, fx, false},
        {"instance of template", templ, u1, true},
        {"template of instance", u1, templ, true},
        {"unrelated", loose, u1, false},
    };
    for (const auto& tc : cases) EXPECT_EQ(tc.self->EqualContent(tc.other), tc.equal) << tc.what;
}

TEST_F(LiveContentTest, ANewBattleStartsWithEmptyGroups) {
    // A unit the last battle left alive (no teardown between the two).
    Unit* leftover = EmitUnit();
    // A second InitAll without a teardown renews the groups and leaves the registry as it is.
    ILiveContentPoolable::InitAll();
    int changes = 0;
    auto changed = ILiveContentPoolable::AddListener(QueryID::Enemy, [&] { ++changes; });
    EXPECT_TRUE(List(ILiveContentPoolable::GetAll<Unit>(QueryID::AllEnemy)).empty());
    EXPECT_FALSE(leftover->IsInQuery(QueryID::Enemy));
    EXPECT_TRUE(leftover->IsRegistered()) << "still live, only no longer a target";

    Unit* fresh = EmitUnit();
    EXPECT_THAT(List(ILiveContentPoolable::GetAll<Unit>(QueryID::AllEnemy)), testing::ElementsAre(fresh));
    // Only fresh joining is counted, as the listener was added after leftover had been emitted.
    EXPECT_EQ(changes, 1);
    // Its kill touches none of the new groups.
    leftover->Kill();
    EXPECT_EQ(changes, 1);
    EXPECT_THAT(List(ILiveContentPoolable::GetAll<Unit>(QueryID::Enemy)), testing::ElementsAre(fresh));
}

// Before the battle controller has set the groups up.
class EarlyJoinTest : public ContentTest {};

TEST_F(EarlyJoinTest, JoiningBeforeInitAllWarnsAndIsForgottenByIt) {
    // Player is a real group, while Max brings the "no group" warning. The bad id must not stop
    // the join to the good one.
    ItemTemplate("Unit", ItemID::A, [](Item& i) {
        i.isQuery = true;
        i.queryIndexs = {QueryID::Player, QueryID::Max};
    });
    MakeManager();
    engine::LogCapture log;
    Item* u = ContentPoolable::Emit(ItemID::A);
    EXPECT_TRUE(log.Contains("before InitAll"));
    EXPECT_TRUE(log.Contains("which is no group"));
    EXPECT_TRUE(u->IsInQuery(QueryID::Player));
    ILiveContentPoolable::InitAll();
    int changes = 0;
    auto changed = ILiveContentPoolable::AddListener(QueryID::Player, [&] { ++changes; });
    EXPECT_FALSE(u->IsInQuery(QueryID::Player));
    // InitAll has made the unit forget its early join, so this kill raises nothing in the new
    // group.
    u->Kill();
    EXPECT_EQ(changes, 0);
    // Emitted again, it joins the set-up group.
    ASSERT_EQ(ContentPoolable::Emit(ItemID::A), u);
    EXPECT_TRUE(u->IsInQuery(QueryID::Player));
    EXPECT_EQ(changes, 1);
}

}  // namespace
