// The small motion of units drawn from their animation.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/paint/UnitMotion.h"

using namespace engine;

namespace {

TEST(UnitMotionTest, AnimationNamesPickTheMotion) {
    // The names mix upper and lower case, suffixes and separators, so matching has to cope with
    // all of these. A name that suggests no listed motion, and the empty name, fall back to Idle.
    const std::pair<const char*, UnitMotion> cases[] = {
        {"attack_1", UnitMotion::Attack}, {"Shot 2", UnitMotion::Attack}, {"skill", UnitMotion::Attack},
        {"ultimate", UnitMotion::Attack}, {"hit", UnitMotion::Hit},       {"die", UnitMotion::Die},
        {"Death", UnitMotion::Die},       {"run", UnitMotion::Run},       {"move_fast", UnitMotion::Run},
        {"idle_2", UnitMotion::Idle},     {"victory", UnitMotion::Idle},  {"", UnitMotion::Idle},
    };
    for (const auto& [name, motion] : cases) EXPECT_EQ(DefaultMotionOf(name), motion) << name;
}

TEST(UnitMotionTest, AnAttackStrikesForwardAndSettlesBack) {
    const float length = 1.0f;
    const MotionPose start = MotionAt(UnitMotion::Attack, 0.0f, length);
    // The strike is sampled at 35% of the length, where the unit must be both displaced and
    // stretched.
    const MotionPose strike = MotionAt(UnitMotion::Attack, 0.35f, length);
    const MotionPose end = MotionAt(UnitMotion::Attack, 1.0f, length);
    EXPECT_NEAR(start.offset.x, 0.0f, 1e-5f);
    EXPECT_GT(strike.offset.x, 0.2f);
    EXPECT_GT(strike.scale.x, 1.05f);
    EXPECT_NEAR(end.offset.x, 0.0f, 1e-5f);
    // The bound also admits a negative offset, so the wind-up may pull the unit backwards.
    EXPECT_LT(MotionAt(UnitMotion::Attack, 0.07f, length).offset.x, 0.05f) << "a wind-up comes first";
}

TEST(UnitMotionTest, IdleBreathesInPlaceAndDyingFades) {
    // The last time, 2.7, lies beyond the 1.2 length, so the limits must also hold when idling
    // runs past one length.
    for (float t : {0.0f, 0.3f, 0.9f, 2.7f}) {
        const MotionPose p = MotionAt(UnitMotion::Idle, t, 1.2f);
        EXPECT_EQ(p.offset, glm::vec2(0.0f));
        EXPECT_NEAR(p.scale.y, 1.0f, 0.031f);
        EXPECT_FLOAT_EQ(p.alpha, 1.0f);
    }
    // Without this check, a pose that never changes would pass the loop above.
    EXPECT_NE(MotionAt(UnitMotion::Idle, 0.3f, 1.2f).scale.y, 1.0f);
    EXPECT_LT(MotionAt(UnitMotion::Die, 1.0f, 1.0f).alpha, 0.3f);
    EXPECT_LT(MotionAt(UnitMotion::Die, 1.0f, 1.0f).scale.y, 0.3f);
    // A zero length does not divide by zero.
    const MotionPose odd = MotionAt(UnitMotion::Run, 0.5f, 0.0f);
    EXPECT_TRUE(std::isfinite(odd.offset.y));
}

}  // namespace
