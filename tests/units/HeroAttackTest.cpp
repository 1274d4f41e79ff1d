// Who launches what: the hero attacks on either side and for either kind, and the damage their
// projectiles' reports deal.
#include <gtest/gtest.h>

#include "tests/units/HeroAttackFixture.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/I_Bullet.h"
#include "units/bullets/LaserLineRender.h"
#include "units/bullets/W_Bullet.h"
#include "units/tasks/I_AttackTask.h"
#include "units/tasks/JokerAttackTask.h"
#include "units/tasks/LAttackTask.h"
#include "units/tasks/V_AttackTask.h"
#include "units/tasks/W_AttackTask.h"

namespace {

using Zarnet::HeroAttackTask;

// Adds up all four projectile classes rather than the one a case's task would use, so a launch of
// the wrong kind still counts.
int LiveShots() {
    return HeroAttackTest::Live<Bullet>() + HeroAttackTest::Live<I_Bullet>() +
           HeroAttackTest::Live<W_Bullet>() + HeroAttackTest::Live<LaserLineRender>();
}

// The return type matters: a pointer to Give<T> itself returns T* and would not convert to the
// pointer type that DirectCase::give holds.
template <class T>
HeroAttackTask* Giver(MainCharacter* u) {
    return HeroAttackTest::Give<T>(u);
}

struct DirectCase {
    const char* name;
    ItemID kind;
    CharacterSide side;
    HeroAttackTask* (*give)(MainCharacter*);
};

class DirectHitTest : public HeroAttackTest, public ::testing::WithParamInterface<DirectCase> {
protected:
    // SetUp passes this count to the ranged kinds only, as three copies of the same swing. A and B
    // keep Record's default of one, so the PlayerMeleeI case runs on a single entry.
    int AttackEntries() const override { return 3; }
};

TEST_P(DirectHitTest, HitsItsTargetAtOnceWithoutAProjectile) {
    const DirectCase& c = GetParam();
    const CharacterSide other =
        c.side == CharacterSide::Player ? CharacterSide::Enemy : CharacterSide::Player;
    MainCharacter* attacker = Spawn(c.kind, c.side, {0, 0, 0});
    // Within 2: a ranged enemy's last entry reaches no further.
    MainCharacter* target = Spawn(ItemID::B, other, {0, 1.5f, 0});
    const int before = target->hp();
    HeroAttackTask* task = c.give(attacker);
    Run(task);
    // Past Joker's slow swing (1.2 s), before anyone's second one.
    Frames(150, kTick);
    EXPECT_EQ(LiveShots(), 0);
    // An exact match, so a second hit within the 1.5 s would fail as surely as none.
    EXPECT_EQ(target->hp(), before - task->dmg);
    // Rules out a damage of 0, which would satisfy the equality above without any hit.
    EXPECT_GT(task->dmg, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Attacks, DirectHitTest,
    ::testing::Values(
        DirectCase{"EnemyJoker", ItemID::J, CharacterSide::Enemy, Giver<Zarnet::JokerAttackTask>},
        DirectCase{"EnemyV", ItemID::V, CharacterSide::Enemy, Giver<Zarnet::V_AttackTask>},
        DirectCase{"EnemyW", ItemID::W, CharacterSide::Enemy, Giver<Zarnet::W_AttackTask>},
        DirectCase{"EnemyI", ItemID::I, CharacterSide::Enemy, Giver<Zarnet::I_AttackTask>},
        DirectCase{"EnemyL", ItemID::L, CharacterSide::Enemy, Giver<Zarnet::LAttackTask>},
        DirectCase{"PlayerMeleeI", ItemID::A, CharacterSide::Player, Giver<Zarnet::I_AttackTask>}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeroAttackTest, VsBeamTakesAThirdOfTheSwingPerTick) {
    MainCharacter* v = Hero({0, 0, 0}, ItemID::V);
    MainCharacter* enemy = Enemy({0.3f, 4, 0});
    auto* task = Give<Zarnet::V_AttackTask>(v);
    Run(task);
    // Goes frame by frame and stops at the first loss of hit points, so just one beam tick is
    // measured. The wait is capped at 100 frames, 1 s.
    for (int f = 0; f < 100 && enemy->hp() == 100; ++f) Frames(1, kTick);
    EXPECT_EQ(task->dmg, 10);
    // A third of 10 is dealt as the whole number 3, so 100 drops to 97.
    EXPECT_EQ(enemy->hp(), 97);
    // A beam strikes by itself: the task has nothing to report to.
    auto* beam = Kestor::GameCore::ILiveContent::GetAll<LaserLineRender>().front();
    EXPECT_EQ(beam->dmg, 3);
}

TEST_F(HeroAttackTest, AnLBulletInterruptedBeforeItsDelayStaysUnfiredUntilItsLiveTime) {
    MainCharacter* l = Hero({0, 0, 0}, ItemID::L);
    Enemy({0.3f, 6, 0});
    auto* task = Give<Zarnet::LAttackTask>(l);
    // Clears whatever the task already has running, so the coroutine started next is the only one
    // and its handle is enough to interrupt the attack.
    task->StopAllCoroutines();
    const engine::Coroutine run = task->StartCoroutine(task->Doing());
    // 0.05 s into the swing, well before the hit at 0.3 s.
    Frames(5, kTick);
    auto bullets = Kestor::GameCore::ILiveContent::GetAll<Bullet>();
    ASSERT_EQ(bullets.size(), 1u) << "held above the hand from the start of the swing";
    Bullet* held = bullets.front();
    EXPECT_NEAR(held->transform()->position().y, task->boneTay->position().y + 1.0f, 1e-5f);
    task->StopCoroutine(run);
    // Carries the clock to 0.55 s, past the moment the bullet would have been fired.
    Frames(50, kTick);
    EXPECT_EQ(held->direction, glm::vec3(0.0f)) << "never fired";
    Frames(static_cast<int>(3.0 / kTick), kTick);
    EXPECT_FALSE(held->IsRegistered());
}

}  // namespace
