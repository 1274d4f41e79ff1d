// The area strike: who is within its radius when it lands.
#include <gtest/gtest.h>

#include "tests/units/ProjectileFixture.h"
#include "units/bullets/ThorBullet.h"

namespace {

using State = Zarnet::BaseCharacter::State;

class ThorBulletTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent();
    }
};

TEST_F(ThorBulletTest, StrikesLivingEnemiesWithinTheRadiusBoundIncluded) {
    MainCharacter* shooter = Hero({0, -8, 0});
    MainCharacter* onTheBound = Enemy({1.5f, 0, 0});
    MainCharacter* inside = Enemy({0, -1.2f, 0});
    MainCharacter* outside = Enemy({-1.51f, 0, 0});
    MainCharacter* dying = Enemy({0.5f, 0, 0});
    // Dying but not yet down to 0: a strike that ignored the state would still hurt it.
    dying->ChangeState(State::Die, State::None, nullptr, nullptr);
    MainCharacter* friendly = Hero({0, 0.5f, 0}, ItemID::H);

    AnimData swing;
    swing.dmg = 30;
    auto* strike = Emit<ThorBullet>(ItemID::BanBan_Lv7_Bullet, {0, 0, 0});
    EXPECT_FLOAT_EQ(strike->explosionRadius, 1.5f);
    strike->SetRoot(shooter, swing);

    EXPECT_EQ(onTheBound->hp(), 70);
    EXPECT_EQ(inside->hp(), 70);
    EXPECT_EQ(outside->hp(), 100);
    EXPECT_EQ(dying->hp(), 100);
    EXPECT_EQ(friendly->hp(), 100);
    EXPECT_EQ(shooter->hp(), 100);
    // It strikes once, at placement, and lingers without striking again.
    Step(20);
    EXPECT_EQ(inside->hp(), 70);
    EXPECT_TRUE(strike->gameObject()->activeSelf());
}

}  // namespace
