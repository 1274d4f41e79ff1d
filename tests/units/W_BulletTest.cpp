// The piercing shot: every enemy it crosses is reported and marked, and W's report halves the swing.
#include <gtest/gtest.h>

#include "tests/units/HeroAttackFixture.h"
#include "units/bullets/W_Bullet.h"
#include "units/tasks/W_AttackTask.h"

namespace {

class W_BulletTest : public HeroAttackTest {};

TEST_F(W_BulletTest, ThroughThreeEnemiesItReportsAndMarksEachAndFliesOn) {
    MainCharacter* shooter = Hero({0, -4, 0}, ItemID::W);
    MainCharacter* row[] = {Enemy({0, 2, 0}), Enemy({0, 4, 0}), Enemy({0, 6, 0})};
    HitRecorder* rec = Recorder();
    auto* shot = Emit<W_Bullet>(ItemID::W_Bullet, {0, 0.7f, 0});
    shot->Fire(shooter, {0, 1, 0}, rec->Report());
    for (int f = 0; f < 60 && rec->log->size() < 3; ++f) Frames(1, kDt);
    ASSERT_EQ(rec->log->size(), 3u);
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ((*rec->log)[i], row[i]);
    EXPECT_EQ(LiveEffects(), std::vector<ItemID>(3, kHitFx));
    Frames(20, kDt);
    EXPECT_EQ(rec->log->size(), 3u);
    EXPECT_TRUE(shot->gameObject()->activeSelf()) << "it flies on";
}

TEST_F(W_BulletTest, WithASwingOf7EachEnemyCrossedLoses3) {
    MainCharacter* w = Hero({0, 0, 0}, ItemID::W);
    w->data->GetAnimInfo(AnimID::Attack)->animDatas[0].dmg = 7;
    MainCharacter* row[] = {Enemy({0.3f, 3, 0}), Enemy({0.3f, 5, 0}), Enemy({0.3f, 7, 0})};
    Run(Give<Zarnet::W_AttackTask>(w));
    // One shot: the next leaves after the rest and the idle, 1.5 s after the first.
    Frames(120, kTick);
    for (MainCharacter* e : row) EXPECT_EQ(e->hp(), 97);
}

}  // namespace
