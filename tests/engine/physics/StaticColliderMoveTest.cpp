/*
 * A table of cases checks that a trigger collider with no body of its own is kept up to date when
 * it, its parents or the bodies above it change. Each case sets up a scene, may prepare it, steps
 * to show that nothing touches, applies one change and steps again. The zone starts as a unit box
 * at the origin and the probe is a 0.5 box at x = 3, spanning 2.75 to 3.25, so the zone has to
 * move, grow or turn to reach it. Whether the log then holds an entry is compared with the case's
 * expectation.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/physics/BoxCollider2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

// A trigger zone on its own static body, under a plain parent, with a kinematic body standing
// apart. Each case changes the zone (or what it hangs under) between steps and says whether the
// zone then meets a probe it did not meet before: a change the world fails to pick up shows as a
// missing or stray enter.
struct Scene {
    GameObject* zone;
    GameObject* parent;
    // Kinematic and without a collider, so it never touches anything itself. It matters only once
    // the parent is hung under it.
    GameObject* body;
    GameObject* other = nullptr;  // a body of no concern to the zone, when a case makes one
};

struct MoveCase {
    const char* name;
    // Picks a kinematic probe, which a static zone can meet, or a static one, which notices the
    // zone only if that has a body above it.
    bool probeHasBody;
    void (*prepare)(Scene& s);  // before the first step; may be null
    void (*change)(Scene& s);
    // Whether the change must lead to an enter. False cases catch stray contacts, true ones catch
    // missed updates.
    bool meets;
};

const MoveCase kMoves[] = {
    {"moved onto the probe", true, nullptr,
     [](Scene& s) {
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"moved only in depth", true, nullptr,
     [](Scene& s) {
         // Depth plays no part in 2D overlap, so the zone still covers the origin only.
         s.zone->transform()->SetPosition({0, 0, 5});
     },
     false},
    {"its parent moved onto the probe", true, nullptr,
     [](Scene& s) {
         s.parent->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"turned to reach the probe", true,
     [](Scene& s) {
         // Thin and tall: 0.1 to each side in x, 4 up and down. A quarter turn swaps the two, so
         // the zone then reaches x = 4 and covers the probe.
         s.zone->transform()->SetLocalScale({0.2f, 8, 1});
     },
     [](Scene& s) {
         s.zone->transform()->SetEulerAngles({0, 0, 90});
     },
     true},
    {"its parent turned to reach the probe", true,
     [](Scene& s) {
         s.zone->transform()->SetLocalScale({0.2f, 8, 1});
     },
     [](Scene& s) {
         // The parent stands at the origin, as the zone does, so turning it turns the zone in
         // place.
         s.parent->transform()->SetEulerAngles({0, 0, -90});
     },
     true},
    {"grown by its scale", true, nullptr,
     [](Scene& s) {
         // Eight times the unit size reaches x = 4 on each side.
         s.zone->transform()->SetLocalScale({8, 8, 1});
     },
     true},
    {"grown by its parent's scale", true, nullptr,
     [](Scene& s) {
         s.parent->transform()->SetLocalScale({8, 1, 1});
     },
     true},
    {"moved and shrunk by its scale", true,
     [](Scene& s) {
         s.zone->transform()->SetLocalScale({8, 8, 1});
         s.zone->transform()->SetPosition({0, -10, 0});
     },
     [](Scene& s) {
         // The move and the shrink have to be taken together. At its old size of 8 the zone would
         // span y from -7 to 1 here and meet the probe. At size 1 it spans -3.5 to -2.5 and misses
         // it.
         s.zone->transform()->SetPosition({0, -3, 0});
         s.zone->transform()->SetLocalScale({1, 1, 1});
     },
     false},
    {"reshaped", true, nullptr,
     [](Scene& s) {
         s.zone->GetComponent<BoxCollider2D>()->SetSize({8, 1});
     },
     true},
    {"shifted by its offset", true, nullptr,
     [](Scene& s) {
         // The collider shifts while the transform stays, so watching the transform alone would
         // miss this change.
         s.zone->GetComponent<BoxCollider2D>()->SetOffset({3, 0});
     },
     true},
    // A static probe meets only a zone that moves with a body.
    {"hung under a body through its parent, then moved", false, nullptr,
     [](Scene& s) {
         // The zone's own parent does not change here, only its grandparent, so the search for a
         // body has to climb more than one level.
         s.parent->transform()->SetParent(s.body->transform());
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"its parent taken off the body, then moved", false,
     [](Scene& s) { s.parent->transform()->SetParent(s.body->transform()); },
     [](Scene& s) {
         // Once detached the zone is static again, and two static colliders do not meet, even
         // though it now covers the probe.
         s.parent->transform()->SetParent(nullptr);
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     false},
    {"a body added to its parent, then moved", false, nullptr,
     [](Scene& s) {
         // No transform link changes here: the body arrives on an object already above the zone,
         // which must still become part of it.
         s.parent->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"a body added to its parent after many elsewhere, then moved", false, nullptr,
     [](Scene& s) {
         // Forty unrelated bodies appear in the same gap between steps, and the one that matters
         // comes last. It must still be noticed.
         for (int i = 0; i < 40; ++i) GameObject::Create("other")->AddComponent<Rigidbody2D>();
         s.parent->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"its parent's body switched off, then moved", false,
     [](Scene& s) { s.parent->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic); },
     [](Scene& s) {
         // A disabled body counts as no body, so the zone falls back to being static.
         s.parent->GetComponent<Rigidbody2D>()->SetEnabled(false);
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     false},
    {"a body switched off elsewhere while it hangs under one, then moved", false,
     [](Scene& s) {
         s.parent->transform()->SetParent(s.body->transform());
         s.other = GameObject::Create("other");
         s.other->AddComponent<Rigidbody2D>();
     },
     [](Scene& s) {
         // Only the unrelated body goes off. The zone must stay attached to the enabled one above
         // it.
         s.other->GetComponent<Rigidbody2D>()->SetEnabled(false);
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     true},
    {"moved onto the static probe without a body", false, nullptr,
     [](Scene& s) {
         // The counterpart of the body cases: the same move with no body above the zone gives no
         // enter.
         s.zone->transform()->SetPosition({3, 0, 0});
     },
     false},
};

class StaticColliderMoveTest : public PhysicsTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(StaticColliderMoveTest, TheZoneMeetsTheProbeOnlyWhereItNowIs) {
    const MoveCase& c = GetParam();
    Scene s;
    s.body = GameObject::Create("body");
    // Far from both zone and probe, so hanging the parent under it is the only way it can affect
    // the result.
    s.body->transform()->SetPosition({20, 0, 0});
    s.body->AddComponent<Rigidbody2D>()->SetBodyType(RigidbodyType2D::Kinematic);
    s.parent = GameObject::Create("parent");
    s.zone = Box("zone", {0, 0, 0}, true);
    s.zone->transform()->SetParent(s.parent->transform());
    if (c.probeHasBody) {
        KinematicBox("probe", {3, 0, 0}, true, {0.5f, 0.5f});
    } else {
        Box("probe", {3, 0, 0}, true, {0.5f, 0.5f});
    }
    if (c.prepare) c.prepare(s);
    Step(2);
    // The preparation alone must not cause a contact, or the check after the change would prove
    // nothing.
    ASSERT_TRUE(log.empty());

    c.change(s);
    Step();
    // Only the presence of an entry is compared, not which side reported first.
    EXPECT_EQ(!log.empty(), c.meets);
    // Staying put afterwards changes nothing.
    const size_t seen = log.size();
    Step(2);
    EXPECT_EQ(log.size(), seen);
    // No case ends an overlap, so an exit would mean that a contact was dropped although nothing
    // moved away.
    EXPECT_TRUE(exits.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, StaticColliderMoveTest, ::testing::ValuesIn(kMoves),
                         [](const ::testing::TestParamInfo<MoveCase>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so spaces and punctuation are dropped. Case names must stay
                             // distinct after that, since duplicates are rejected.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
