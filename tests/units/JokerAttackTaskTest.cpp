// Joker's fan of bullets, and the pace of every hero attack: when it hits, how long it rests.
#include <gtest/gtest.h>

#include <functional>

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Time.h"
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

// Adds nothing to the fixture but a suite name of its own; the single attack entry is inherited.
class JokerAttackTaskTest : public HeroAttackTest {};

TEST_F(JokerAttackTaskTest, OneEntryFiresAFanOfThreeFromTheSecondHand) {
    MainCharacter* joker = Hero({0, 0, 0}, ItemID::J);
    MainCharacter* enemy = Enemy({2, 9, 0});
    auto* task = Give<Zarnet::JokerAttackTask>(joker);
    Run(task);
    // Fired after twice the rescaled hit time: 1.2 s.
    for (int f = 0; f < 200 && Live<Bullet>() == 0; ++f) Frames(1, kTick);
    // The loop above stops on the first frame that shows a bullet, so the fan is caught right
    // after launch, before any of it can reach the enemy.
    const auto bullets = Kestor::GameCore::ILiveContent::GetAll<Bullet>();
    ASSERT_EQ(bullets.size(), 3u);
    // The aim runs from the first hand to the belly, although the bullets start at the second
    // hand. Measuring it from boneTayXuong would give a slightly different angle and fail the 1e-5
    // tolerance.
    const glm::vec3 aim = glm::normalize(enemy->boneBung->position() - task->boneTay->position());
    // A positive turn about +z is counterclockwise, so the first bullet leans left of the aim and
    // the last one right. Comparing by index makes the launch order part of what is tested.
    const float turns[] = {20.0f, 0.0f, -20.0f};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(turns[i]);
        const glm::vec3 expected = glm::angleAxis(glm::radians(turns[i]), glm::vec3(0, 0, 1)) * aim;
        EXPECT_NEAR(glm::distance(bullets[i]->direction, expected), 0.0f, 1e-5f);
        EXPECT_EQ(bullets[i]->root.get(), joker);
        // Placed at the second hand, then one frame of flight.
        const glm::vec3 flown = bullets[i]->transform()->position() - task->boneTayXuong->position();
        EXPECT_NEAR(glm::length(flown), bullets[i]->speed * kTick, 1e-4f);
    }
    // Each report deals the task's damage.
    bullets[1]->OnHit(enemy);
    // The report is triggered by hand on the middle bullet; the other two have flown a single
    // frame, so exactly one helping of damage is missing.
    EXPECT_EQ(enemy->hp(), 100 - task->dmg);
}

// A hero's pace: seconds from the start of the swing to the shot, and from the shot to the idle.
struct PaceCase {
    const char* name;
    ItemID hero;
    HeroAttackTask* (*give)(MainCharacter*);
    // Polled after each frame; the first true marks the moment of the shot.
    std::function<bool()> launched;
    float hitAt;
    // Together with hitAt this spans the whole rescaled swing: 1.2 + 0.8 = 2.0 s for Joker, 0.3 +
    // 0.7 = 1.0 s for the others.
    float rest;
};

template <class T>
HeroAttackTask* Giver(MainCharacter* u) {
    return HeroAttackTest::Give<T>(u);
}

// L's bullet exists from the start of its swing, held with a zero direction, so counting live
// bullets would report the shot too early. A direction with some length means it has been fired.
bool AnyMoving() {
    for (Bullet* b : Kestor::GameCore::ILiveContent::GetAll<Bullet>())
        if (glm::length(b->direction) > 0.0f) return true;
    return false;
}

class PaceTest : public HeroAttackTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(PaceTest, TheShotAndTheRestFollowTheRescaledEntry) {
    const PaceCase& c = GetParam();
    MainCharacter* hero = Hero({0, 0, 0}, c.hero);
    Enemy({0, 9, 0});
    HeroAttackTask* task = c.give(hero);
    const float start = engine::Time::time();
    Run(task);
    // -1 stands for "not seen yet", since 0 would be a valid time.
    float shotAt = -1, idleAt = -1;
    // 400 frames are 4 s, twice Joker's full swing, so a shot or an idle that never comes ends the
    // loop instead of hanging it.
    for (int f = 0; f < 400 && idleAt < 0; ++f) {
        Frames(1, kTick);
        const float t = engine::Time::time() - start;
        if (shotAt < 0 && c.launched()) shotAt = t;
        // Idle counts only once the shot is out; an idle clip still current before the swing would
        // otherwise be taken for the rest.
        if (shotAt >= 0 && idleAt < 0 && hero->anim->curAnimID == AnimID::Idle) idleAt = t;
    }
    // Stops here on a timeout, before a leftover -1 turns into a misleading difference below.
    ASSERT_GE(shotAt, 0.0f);
    ASSERT_GE(idleAt, 0.0f);
    // A wait ends on the frame after its time is up.
    EXPECT_NEAR(shotAt, c.hitAt, 2.5 * kTick);
    // Measured from the observed shot, not from the start, so a late shot does not count against
    // the rest too. The margin is 0.025 s, two frames and a little rounding.
    EXPECT_NEAR(idleAt - shotAt, c.rest, 2.5 * kTick);
}

INSTANTIATE_TEST_SUITE_P(
    Heroes, PaceTest,
    ::testing::Values(PaceCase{"Joker", ItemID::J, Giver<Zarnet::JokerAttackTask>,
                               [] { return ProjectileTest::Live<Bullet>() > 0; }, 1.2f, 0.8f},
                      PaceCase{"I", ItemID::I, Giver<Zarnet::I_AttackTask>,
                               [] { return ProjectileTest::Live<I_Bullet>() > 0; }, 0.3f, 0.7f},
                      PaceCase{"L", ItemID::L, Giver<Zarnet::LAttackTask>, AnyMoving, 0.3f, 0.7f},
                      PaceCase{"V", ItemID::V, Giver<Zarnet::V_AttackTask>,
                               [] { return ProjectileTest::Live<LaserLineRender>() > 0; }, 0.3f, 0.7f},
                      PaceCase{"W", ItemID::W, Giver<Zarnet::W_AttackTask>,
                               [] { return ProjectileTest::Live<W_Bullet>() > 0; }, 0.3f, 0.7f}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
