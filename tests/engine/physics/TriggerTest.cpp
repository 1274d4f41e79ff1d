#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

// The shared fixture under this file's own suite name.
class TriggerTest : public PhysicsTest {};

TEST_F(TriggerTest, KinematicBoxMovedIntoStaticTriggerRaisesOneEnterOnEachSide) {
    Box("zone", {0, 0, 0}, true);
    GameObject* mover = KinematicBox("mover", {5, 0, 0}, false);
    Step(3);
    EXPECT_TRUE(log.empty());

    mover->transform()->SetPosition({0.5f, 0.2f, 0});
    Step();
    EXPECT_EQ(log, (Log{"mover<-zone", "zone<-mover"}));

    // Staying inside raises nothing more; leaving raises one exit on each side, and coming back is
    // a new entry.
    mover->transform()->SetPosition({0.3f, 0, 0});
    Step(5);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_TRUE(exits.empty());
    mover->transform()->SetPosition({5, 0, 0});
    Step();
    EXPECT_EQ(exits, (Log{"mover->zone", "zone->mover"}));
    Step(3);
    EXPECT_EQ(exits.size(), 2u);
    mover->transform()->SetPosition({0, 0, 0});
    Step();
    EXPECT_EQ(log.size(), 4u);
    EXPECT_EQ(exits.size(), 2u);
}

// A body's own collider keeps its shape while the body moves, and takes a new one when a move
// also scales it.
TEST_F(TriggerTest, AMovingBodysColliderGrowsWithItsScale) {
    Box("zone", {4, 0, 0}, true, {0.5f, 0.5f});
    GameObject* mover = KinematicBox("mover", {0, 0, 0}, false);
    Step(2);
    mover->transform()->SetPosition({0.5f, 0, 0});
    Step(2);
    EXPECT_TRUE(log.empty());

    mover->transform()->SetPosition({1, 0, 0});
    mover->transform()->SetLocalScale({8, 1, 1});
    Step();
    EXPECT_EQ(log, (Log{"mover<-zone", "zone<-mover"}));
}

TEST_F(TriggerTest, KinematicProjectileMeetsKinematicAndStaticUnitsButStaticsNeverMeet) {
    Box("unitA", {0, 0, 0}, true);
    Box("unitB", {0.2f, 0, 0}, true);  // overlaps unitA: both static, no contact
    KinematicBox("heldUnit", {3, 0, 0}, true);
    GameObject* bullet = KinematicBox("bullet", {-3.3f, 0, 0}, true);
    Step();
    EXPECT_TRUE(log.empty());

    // Flying right at one unit per step, through both static units, then into the kinematic one.
    bullet->GetComponent<Rigidbody2D>()->SetVelocity({50, 0});
    Step(3);
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("bullet<-unitA", "unitA<-bullet", "bullet<-unitB",
                                                     "unitB<-bullet"));
    Step(2);
    EXPECT_EQ(log.size(), 4u);
    EXPECT_NEAR(bullet->transform()->position().x, 1.7f, 1e-4f);  // the velocity moved the transform
    log.clear();
    Step();
    EXPECT_THAT(log, ::testing::UnorderedElementsAre("bullet<-heldUnit", "heldUnit<-bullet"));
}

// Each way of switching a side off: no enter while off; on again inside the trigger, one enter.
struct SwitchCase {
    const char* name;
    void (*off)(GameObject* zone, GameObject* mover);
    void (*on)(GameObject* zone, GameObject* mover);
};

const SwitchCase kSwitches[] = {
    {"trigger collider disabled",
     [](GameObject* z, GameObject*) { z->GetComponent<Collider2D>()->SetEnabled(false); },
     [](GameObject* z, GameObject*) { z->GetComponent<Collider2D>()->SetEnabled(true); }},
    {"moving collider disabled",
     [](GameObject*, GameObject* m) { m->GetComponent<Collider2D>()->SetEnabled(false); },
     [](GameObject*, GameObject* m) { m->GetComponent<Collider2D>()->SetEnabled(true); }},
    {"trigger object inactive", [](GameObject* z, GameObject*) { z->SetActive(false); },
     [](GameObject* z, GameObject*) { z->SetActive(true); }},
    {"body disabled (mover turns static)",
     [](GameObject*, GameObject* m) { m->GetComponent<Rigidbody2D>()->SetEnabled(false); },
     [](GameObject*, GameObject* m) { m->GetComponent<Rigidbody2D>()->SetEnabled(true); }},
    {"layers ignore each other", [](GameObject*, GameObject*) { Physics2D::IgnoreLayerCollision(10, 11); },
     [](GameObject*, GameObject*) { Physics2D::IgnoreLayerCollision(10, 11, false); }},
};

TEST_F(TriggerTest, SwitchedOffCollidersRaiseNothingUntilSwitchedOn) {
    for (const SwitchCase& sc : kSwitches) {
        SCOPED_TRACE(sc.name);
        Engine::Reset();
        log.clear();
        GameObject* zone = Box("zone", {0, 0, 0}, true);
        zone->SetLayer(10);
        GameObject* mover = KinematicBox("mover", {5, 0, 0}, false);
        mover->SetLayer(11);
        Step();
        sc.off(zone, mover);
        mover->transform()->SetPosition({0, 0, 0});
        Step(3);
        EXPECT_TRUE(log.empty());
        sc.on(zone, mover);
        Step(2);
        EXPECT_EQ(log, (Log{"mover<-zone", "zone<-mover"}));
    }
}

// Each way of switching an overlap off ends it: the sides still in use hear the exit.
struct EndCase {
    const char* name;
    void (*off)(GameObject* zone, GameObject* mover);
    Log exits;
};

const EndCase kEnds[] = {
    {"trigger collider disabled",
     [](GameObject* z, GameObject*) { z->GetComponent<Collider2D>()->SetEnabled(false); },
     {"mover->zone", "zone->mover"}},
    {"moving collider disabled",
     [](GameObject*, GameObject* m) { m->GetComponent<Collider2D>()->SetEnabled(false); },
     {"mover->zone", "zone->mover"}},
    {"trigger object inactive", [](GameObject* z, GameObject*) { z->SetActive(false); }, {"mover->zone"}},
    {"body disabled (mover turns static)",
     [](GameObject*, GameObject* m) { m->GetComponent<Rigidbody2D>()->SetEnabled(false); },
     {"mover->zone", "zone->mover"}},
    {"layers ignore each other",
     [](GameObject*, GameObject*) { Physics2D::IgnoreLayerCollision(10, 11); },
     {"mover->zone", "zone->mover"}},
    {"trigger object destroyed (nothing left to name)",
     [](GameObject* z, GameObject*) { GameObject::DestroyImmediate(z); },
     {}},
};

TEST_F(TriggerTest, SwitchingAnOverlapOffEndsItOnce) {
    for (const EndCase& ec : kEnds) {
        SCOPED_TRACE(ec.name);
        Engine::Reset();
        log.clear();
        exits.clear();
        GameObject* zone = Box("zone", {0, 0, 0}, true);
        zone->SetLayer(10);
        GameObject* mover = KinematicBox("mover", {0.5f, 0, 0}, false);
        mover->SetLayer(11);
        Step();
        ASSERT_EQ(log.size(), 2u);
        ec.off(zone, mover);
        Step(3);
        EXPECT_EQ(exits, ec.exits);
        EXPECT_EQ(log.size(), 2u);
    }
}

TEST_F(TriggerTest, AColliderSwitchedOffAndOnBetweenStepsLeavesThenEntersAgain) {
    GameObject* zone = Box("zone", {0, 0, 0}, true);
    KinematicBox("mover", {0.5f, 0, 0}, false);
    Step();
    zone->GetComponent<Collider2D>()->SetEnabled(false);
    zone->GetComponent<Collider2D>()->SetEnabled(true);
    Step();
    EXPECT_EQ(exits, (Log{"mover->zone", "zone->mover"}));
    EXPECT_EQ(log, (Log{"mover<-zone", "zone<-mover", "mover<-zone", "zone<-mover"}));
}

TEST_F(TriggerTest, CallbacksMayDestroyOrDisableWhatTheyTouch) {
    // Two bullets reach one unit in the same step. The first hit destroys its bullet at once and
    // switches the unit's collider off: the unit's side of that contact and the second bullet's
    // contact are dropped.
    GameObject* unit = Box("unit", {0, 0, 0}, true);
    GameObject* b1 = KinematicBox("b1", {5, 0, 0}, true, {0.2f, 0.2f});
    GameObject* b2 = KinematicBox("b2", {-5, 0, 0}, true, {0.2f, 0.2f});
    b1->GetComponent<ContactLog>()->onTrigger = [b1, unit](Collider2D*) {
        unit->GetComponent<Collider2D>()->SetEnabled(false);
        GameObject::DestroyImmediate(b1);
    };
    Step();
    b1->transform()->SetPosition({0.3f, 0, 0});
    b2->transform()->SetPosition({-0.3f, 0, 0});
    Step(2);
    EXPECT_EQ(log, (Log{"b1<-unit"}));
    EXPECT_EQ(b2->GetComponent<Collider2D>()->simulated(), true);
    EXPECT_TRUE(exits.empty()) << "b2 never heard an enter, and b1 is gone";

    // A deferred destroy drops the contacts of the rest of the frame too.
    unit->GetComponent<Collider2D>()->SetEnabled(true);
    b2->GetComponent<ContactLog>()->onTrigger = [b2](Collider2D*) { GameObject::Destroy(b2); };
    Step();
    EXPECT_EQ(log, (Log{"b1<-unit", "b2<-unit"}));
    Step();
    EXPECT_EQ(log.size(), 2u);
}

TEST_F(TriggerTest, ChildCollidersMoveWithTheirBodyAndReportToBothObjects) {
    // A unit root with a kinematic body and its box on a child object (offset by the child's position).
    auto* root = GameObject::Create("root");
    root->AddComponent<ContactLog>(&log);
    root->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    auto* child = GameObject::Create("body", root->transform());
    child->transform()->SetLocalPosition({0, 2, 0});
    auto* circle = child->AddComponent<CircleCollider2D>();
    circle->SetRadius(0.5f);
    circle->SetIsTrigger(true);
    child->AddComponent<ContactLog>(&log);
    Box("zone", {4, 2, 0}, false);
    Step();
    EXPECT_EQ(circle->attachedRigidbody(), root->GetComponent<Rigidbody2D>());
    EXPECT_TRUE(log.empty());

    root->transform()->SetPosition({3.6f, 0, 0});
    Step();
    EXPECT_EQ(log, (Log{"body<-zone", "root<-zone", "zone<-body"}));
}

}  // namespace
