// The skill objects on a bare battlefield: the gunner's shot and its fragments, the ball's walls and
// damage, the ice over a frozen unit, and what a pooled object keeps when it is handed out again.
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "framework/GameEvent.h"
#include "tests/units/ProjectileFixture.h"
#include "units/skills/GUN_Bullet.h"
#include "units/skills/GUN_Spread_Bullet.h"
#include "units/skills/SkillCAB.h"
#include "units/skills/SkillTemplates.h"
#include "units/skills/Skill_BALL.h"
#include "units/skills/Skill_ICE.h"

class SkillObjectsTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent(SkillTemplates::CreateAll());
    }
    void TearDown() override {
        GameEvent::ClearDelegates();
        ProjectileTest::TearDown();
    }
    static std::vector<GUN_Spread_Bullet*> Fragments() {
        return Kestor::GameCore::ILiveContent::GetAll<GUN_Spread_Bullet>();
    }
};

TEST_F(SkillObjectsTest, MainShotBurstsIntoFiveFragmentsThatSpareItsTarget) {
    MainCharacter* hit = Enemy({2.0f, 5.0f, 0.0f}, 500);
    auto* shot = Emit<GUN_Bullet>(ItemID::GUN_Bullet, {2.0f, 2.0f, 0.0f});
    ASSERT_NE(shot, nullptr);
    shot->Shoot(52, {2.0f, 5.7f, 0.0f});
    for (int i = 0; i < 60 && Fragments().empty(); ++i) Step();
    EXPECT_EQ(hit->hp(), 500 - 52);
    EXPECT_EQ(Live<GUN_Bullet>(), 0) << "the main shot ends at its burst";
    const std::vector<GUN_Spread_Bullet*> fragments = Fragments();
    ASSERT_EQ(fragments.size(), 5u);
    // Up the line of fire turned by +45, +90, 0, -45, -90 degrees.
    const glm::vec3 dirs[] = {
        {-0.7071f, 0.7071f, 0}, {-1, 0, 0}, {0, 1, 0}, {0.7071f, 0.7071f, 0}, {1, 0, 0}};
    for (size_t i = 0; i < fragments.size(); ++i) {
        EXPECT_EQ(fragments[i]->dmg, 10);
        EXPECT_EQ(fragments[i]->hitTarget.get(), hit);
        EXPECT_NEAR(fragments[i]->dir.x, dirs[i].x, 1e-3f) << i;
        EXPECT_NEAR(fragments[i]->dir.y, dirs[i].y, 1e-3f) << i;
    }
    // The fragments start inside the unit the shot hit and never touch it again; one flies on into
    // the next enemy up its column.
    MainCharacter* above = Enemy({2.0f, 8.0f, 0.0f}, 500);
    Step(30);
    EXPECT_EQ(hit->hp(), 500 - 52);
    EXPECT_EQ(above->hp(), 500 - 10);
}

TEST_F(SkillObjectsTest, BallDamageRunsDownByWallContactAndItsWallsOpenNearTheEnd) {
    engine::GameObject* walls = SkillTemplates::CreateMapCollider();
    engine::GameObject* exit = walls->transform()->GetChild(0)->gameObject();
    struct Case {
        int dmg;
        std::vector<int> afterContacts;  // the damage after each wall contact, from the first
    };
    const Case cases[] = {{100, {100, 50, 25, 12, 10, 10}}, {15, {15, 10, 10}}, {8, {8, 8, 8, 8}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dmg);
        exit->SetActive(false);
        auto* ball = Emit<Skill_BALL>(ItemID::BALL, {0.0f, -10.0f, 0.0f});
        ASSERT_NE(ball, nullptr);
        ball->SetData(c.dmg, {7.8f, 5.0f, 0.0f});
        EXPECT_EQ(ball->mapColliderParent.get(), walls);
        EXPECT_EQ(ball->dmg, c.dmg);
        std::vector<int> seen;
        std::vector<bool> exitShut;
        for (size_t i = 0; i < c.afterContacts.size(); ++i) {
            ball->OnContact(true);
            seen.push_back(ball->dmg);
            exitShut.push_back(exit->activeSelf());
        }
        EXPECT_EQ(seen, c.afterContacts);
        // Shut behind the ball at its first contact, open again from its fourth.
        for (size_t i = 0; i < exitShut.size(); ++i) EXPECT_EQ(exitShut[i], i < 3) << i;
        ball->Kill();
    }
}

TEST_F(SkillObjectsTest, IceLeavesWithItsUnitAndOnlyWithIt) {
    MainCharacter* a = Enemy({1.0f, 6.0f, 0.0f});
    MainCharacter* b = Enemy({3.0f, 6.0f, 0.0f});
    auto* ice = Emit<Skill_ICE>(ItemID::ICE, a->transform()->position());
    ASSERT_NE(ice, nullptr);
    ice->SetData(a, 3.0f);
    Step(50);  // 1 s
    EXPECT_EQ(Live<Skill_ICE>(), 1);
    a->GetHitBySkill(1000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Live<Skill_ICE>(), 0) << "the frozen unit died: its ice goes at once";

    // An ice that ran its time out belongs to nobody: handed to b, the death of b's neighbour
    // leaves it alone.
    MainCharacter* c = Enemy({5.0f, 6.0f, 0.0f});
    auto* first = Emit<Skill_ICE>(ItemID::ICE, c->transform()->position());
    first->SetData(c, 0.5f);
    Step(30);
    EXPECT_EQ(Live<Skill_ICE>(), 0);
    EXPECT_EQ(first->root.get(), nullptr);
    auto* again = Emit<Skill_ICE>(ItemID::ICE, b->transform()->position());
    again->SetData(b, 3.0f);
    c->GetHitBySkill(1000, AnimDirection::Len, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(Live<Skill_ICE>(), 1);
    Step(200);
    EXPECT_EQ(Live<Skill_ICE>(), 0) << "and it ends with its own time";
}

TEST_F(SkillObjectsTest, AVehicleHandedOutAgainCarriesNoOldMove) {
    auto* cab = Emit<SkillCAB>(ItemID::CAB, {-3.0f, 6.0f, 0.0f});
    ASSERT_NE(cab, nullptr);
    cab->SetData(25);
    Step(10);
    ASSERT_LT(cab->transform()->position().x, -1.2f + 1.8f);
    ASSERT_GT(cab->transform()->position().x, -3.0f);
    engine::GameObject* body = cab->gameObject();
    cab->Kill();
    // The pool hands the same object out again within the frame, before the tweens step.
    auto* next = Emit<SkillCAB>(ItemID::CAB, {4.0f, 2.0f, 0.0f});
    ASSERT_EQ(next->gameObject(), body);
    Step(20);
    EXPECT_EQ(next->transform()->position().x, 4.0f);
}

TEST_F(SkillObjectsTest, VehicleHitsEachEnemyItRunsInto) {
    MainCharacter* first = Enemy({1.0f, 6.0f, 0.0f}, 500);
    MainCharacter* second = Enemy({4.0f, 6.0f, 0.0f}, 500);
    MainCharacter* other = Enemy({4.0f, 10.0f, 0.0f}, 500);
    auto* cab = Emit<SkillCAB>(ItemID::CAB, {-3.0f, 5.5f, 0.0f});
    ASSERT_NE(cab, nullptr);
    EXPECT_EQ(cab->SetData(25), cab->animDuration);
    Step(150);  // 3 s: rolled in, beeped, raced across
    EXPECT_EQ(first->hp(), 500 - 25);
    EXPECT_EQ(second->hp(), 500 - 25);
    EXPECT_EQ(other->hp(), 500) << "another row";
    EXPECT_EQ(Live<SkillCAB>(), 0);
}
