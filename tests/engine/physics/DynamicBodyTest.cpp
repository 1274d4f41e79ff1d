/*
 * These tests drive dynamic bodies through the fixture's fixed steps and compare speeds, positions
 * and logged contacts with values worked out by hand. Most use a gravity-free ball that starts at
 * the origin and moves right at 10 units per second, which is 0.2 units per 0.02 s step. The ball
 * carries a ContactLog, so a collision shows up in the fixture's log as well as in the motion.
 * Others cover gravity, repeatability and the way frame time is turned into steps.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "tests/engine/physics/PhysicsFixture.h"

using namespace engine;

namespace {

class DynamicBodyTest : public PhysicsTest {
protected:
    // A ball pushed at a wall, as the ball skill is: impulse toward a target, no gravity.
    GameObject* Ball(float bounciness) {
        auto* ball = GameObject::Create("ball");
        ball->AddComponent<CircleCollider2D>()->SetRadius(0.25f);
        auto* rb = ball->AddComponent<Rigidbody2D>();
        rb->SetGravityScale(0);
        rb->SetMass(2);
        rb->SetSharedMaterial(PhysicsMaterial2D{"bouncy", 0.0f, bounciness});
        ball->AddComponent<ContactLog>(&log);
        // The impulse is divided by the mass, so SetMass has to come first for the ball to start
        // at 20 / 2 = 10.
        rb->AddForce({20, 0}, ForceMode2D::Impulse);  // 10 units per second at mass 2
        return ball;
    }
};

TEST_F(DynamicBodyTest, ImpulseMovesTheBodyAndTheTransformFollows) {
    GameObject* ball = Ball(0);
    auto* rb = ball->GetComponent<Rigidbody2D>();
    Step(10);
    EXPECT_NEAR(rb->velocity().x, 10.0f, 1e-3f);
    // Ten steps of 0.02 s at 10 units per second cover 2.0 units.
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 1e-3f);
    EXPECT_EQ(ball->transform()->position().z, 0.0f);

    // Moving the transform by hand teleports the body; it keeps its speed.
    ball->transform()->SetPosition({-5, 1, 0});
    Step();
    // One step from the new position adds 0.2, so -5 becomes -4.8. A body that ignored the
    // hand-made move would be near 2.2 instead.
    EXPECT_NEAR(ball->transform()->position().x, -4.8f, 1e-3f);
    EXPECT_NEAR(ball->transform()->position().y, 1.0f, 1e-4f);
}

TEST_F(DynamicBodyTest, BouncesOffAWallAndBothSidesHearTheCollision) {
    GameObject* ball = Ball(1);
    Box("wall", {3, 0, 0}, false, {0.5f, 10});
    // The wall's near face is at 3 - 0.25 = 2.75, so the ball of radius 0.25 touches it with its
    // centre at 2.5, after about 13 steps. The remaining steps carry it back.
    Step(30);
    ASSERT_THAT(log, ::testing::UnorderedElementsAre("ball<=wall", "wall<=ball"));
    auto* rb = ball->GetComponent<Rigidbody2D>();
    EXPECT_NEAR(rb->velocity().x, -10.0f, 0.05f);
    EXPECT_LT(ball->transform()->position().x, 2.75f);

    const Collision2D& c = ball->GetComponent<ContactLog>()->lastCollision;
    // In the collision the ball receives, otherCollider is the ball's own collider, while
    // gameObject() gives the wall. The wall has no body, hence the empty rigidbody.
    EXPECT_EQ(c.otherCollider->gameObject(), ball);
    EXPECT_EQ(c.gameObject()->name(), "wall");
    EXPECT_FALSE(c.rigidbody);
    ASSERT_GE(c.contactCount(), 1);
    EXPECT_NEAR(c.contacts[0].normal.x, -1.0f, 1e-3f);  // pushes the ball back
    // This is the wall's velocity minus the ball's before the bounce, 0 - 10. Taken after the
    // bounce it would be positive.
    EXPECT_NEAR(c.relativeVelocity.x, -10.0f, 1e-2f);
}

TEST_F(DynamicBodyTest, IgnoredLayersPassThroughEachOther) {
    GameObject* ball = Ball(1);
    ball->SetLayer(3);
    Box("wall", {3, 0, 0}, false, {0.5f, 10})->SetLayer(7);
    // The layers are given in the opposite order to ball and wall, so the rule has to work both
    // ways round.
    Physics2D::IgnoreLayerCollision(7, 3);
    Step(60);
    EXPECT_TRUE(log.empty());
    // Sixty steps cover 12 units, well past the wall at 3.
    EXPECT_GT(ball->transform()->position().x, 10.0f);
}

TEST_F(DynamicBodyTest, GravityPullsUnlessScaledAway) {
    auto* go = GameObject::Create("drop");
    go->AddComponent<CircleCollider2D>();
    auto* rb = go->AddComponent<Rigidbody2D>();
    Step(50);  // one second
    EXPECT_NEAR(rb->velocity().y, -9.81f, 1e-3f);
    rb->SetGravityScale(0);
    // Switching gravity off leaves the speed already gained, so it is cleared before checking that
    // the body stays exactly where it is.
    rb->SetVelocity({0, 0});
    const float y = go->transform()->position().y;
    Step(10);
    EXPECT_EQ(go->transform()->position().y, y);
}

TEST_F(DynamicBodyTest, SameInputsGiveTheSameRun) {
    // A pile of bouncing balls on a floor, traced frame by frame.
    auto run = [this] {
        // Each run starts from a reset engine. The log belongs to the fixture, so it is cleared
        // separately, or the second run would also return the first run's entries.
        Engine::Reset();
        log.clear();
        std::vector<GameObject*> balls;
        for (int i = 0; i < 6; ++i) {
            auto* go = GameObject::Create("b" + std::to_string(i));
            go->transform()->SetPosition({i * 0.3f, i * 1.1f, 0});
            go->AddComponent<CircleCollider2D>()->SetRadius(0.4f);
            go->AddComponent<Rigidbody2D>()->SetSharedMaterial(PhysicsMaterial2D{"", 0.3f, 0.6f});
            go->AddComponent<ContactLog>(&log);
            balls.push_back(go);
        }
        Box("floor", {0, -2, 0}, false, {20, 1});
        std::vector<glm::vec3> trace;
        for (int f = 0; f < 120; ++f) {
            Step();
            for (GameObject* b : balls) trace.push_back(b->transform()->position());
        }
        return std::make_pair(trace, log);
    };
    const auto first = run();
    const auto second = run();
    // Positions are compared exactly, without a tolerance, and the contacts must match in order
    // too. The check after it makes sure the balls really collided.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(first.second.empty());
}

TEST_F(DynamicBodyTest, PhysicsFollowsScaledTimeInFixedSteps) {
    GameObject* ball = Ball(0);
    Time::SetTimeScale(0);
    Frames(5, 0.02);
    EXPECT_EQ(ball->transform()->position().x, 0.0f);
    Time::SetTimeScale(2);
    // 5 frames * 0.02 s * scale 2 is 0.2 s, and at 10 units per second that is 2.0 units.
    Frames(5, 0.02);  // ten steps
    EXPECT_NEAR(ball->transform()->position().x, 2.0f, 1e-3f);
    Time::SetTimeScale(1);
    Frames(3, 0.01);  // 0.03 s: one step, half a step left over
    EXPECT_NEAR(ball->transform()->position().x, 2.2f, 1e-3f);
    // The 0.01 s left over plus this frame's 0.01 s completes one more step, so the ball gains
    // another 0.2.
    Frames(1, 0.01);
    EXPECT_NEAR(ball->transform()->position().x, 2.4f, 1e-3f);
}

}  // namespace
