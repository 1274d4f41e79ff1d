// The homing missile: its path, its explosion when its target dies first, and its contact.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include "tests/units/ProjectileFixture.h"
#include "units/bullets/I_Bullet.h"

namespace {

class HomingMissileTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent();
        shooter = Hero({0, -2, 0});
    }
    I_Bullet* Launch(MainCharacter* target, HitReport report = {}) {
        auto* m = Emit<I_Bullet>(ItemID::I_Bullet, {0, 0, 0});
        m->Fire(shooter, target, std::move(report));
        return m;
    }
    MainCharacter* shooter = nullptr;
};

TEST_F(HomingMissileTest, ItEndsItsPathAtTheBellyOfAMovingTargetAndWaitsThere) {
    // A friend as target: no contact ever counts, so the path alone decides where it stops.
    MainCharacter* target = Hero({2, 6, 0}, ItemID::H);
    I_Bullet* m = Launch(target);
    Step(10);
    target->transform()->SetPosition({3, 7, 0});
    const int flight = static_cast<int>(1.0f / (m->speed * kDt)) + 2;
    Step(flight);
    // Its last step is taken just short of the end of the path.
    const glm::vec3 end = m->transform()->position();
    EXPECT_LT(glm::distance(end, target->boneBung->position()), 0.15f);
    Step(20);
    EXPECT_TRUE(m->gameObject()->activeSelf());
    EXPECT_EQ(m->transform()->position(), end);
}

struct ExplosionCase {
    const char* name;
    ItemID bulletDestroy;
    std::vector<ItemID> effects;
};
class MissileExplosionTest : public HomingMissileTest, public ::testing::WithParamInterface<ExplosionCase> {};

TEST_P(MissileExplosionTest, ATargetDeadFirstSetsItOffWhereItIs) {
    shooter->data->bulletDestroy = GetParam().bulletDestroy;
    MainCharacter* target = Enemy({0, 8, 0});
    HitRecorder* rec = Recorder();
    I_Bullet* m = Launch(target, rec->Report());
    Step(5);
    target->data->hp.SetValue(0);
    Step(1);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_TRUE(rec->log->empty());
    // No default effect here: a shooter without one shows none.
    EXPECT_EQ(LiveEffects(), GetParam().effects);
}

INSTANTIATE_TEST_SUITE_P(
    Effects, MissileExplosionTest,
    ::testing::Values(ExplosionCase{"ShootersEffect", ItemID::V_Hit_fx, {ItemID::V_Hit_fx}},
                      ExplosionCase{"NoneShowsNothing", ItemID::None, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HomingMissileTest, ItStrikesItsTargetOnceAndGoesOff) {
    MainCharacter* target = Enemy({1, 5, 0});
    HitRecorder* rec = Recorder();
    I_Bullet* m = Launch(target, rec->Report());
    for (int f = 0; f < 60 && rec->log->empty(); ++f) Step();
    Step(5);
    ASSERT_EQ(rec->log->size(), 1u);
    EXPECT_EQ(rec->log->front(), target);
    EXPECT_FALSE(m->gameObject()->activeSelf());
    EXPECT_EQ(LiveEffects(), std::vector<ItemID>{kHitFx});
}

}  // namespace
