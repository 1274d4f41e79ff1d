// The falling ultimate: it ends even when a step jumps over its target's height, and strikes what
// walks into it while it lingers.
#include <gtest/gtest.h>

#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "tests/units/ProjectileFixture.h"
#include "units/bullets/SkillUltimateBullet.h"

namespace {

constexpr ItemID kUltimate = ItemID::Level10_Bullet;

engine::GameObject* UltimateTemplate() {
    return Kestor::GameCore::Prefab::Create("Ultimate", [](engine::GameObject& root) {
        auto* u = root.AddComponent<SkillUltimateBullet>();
        u->id = kUltimate;
        // Two units a frame: from 15 above it never lands within 0.1 of the target's height.
        u->velocity = engine::AnimationCurve::Constant(0.0f, 10.0f, 2.0f);
        u->scaleMax = 2.0f;
        u->scaleSpeed = 4.0f;
        root.AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        auto* trigger = root.AddComponent<engine::CircleCollider2D>();
        trigger->SetRadius(0.5f);
        trigger->SetIsTrigger(true);
    });
}

class UltimateBulletTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent({UltimateTemplate()});
    }
};

TEST_F(UltimateBulletTest, AFallThatOvershootsItsTargetsHeightStillEnds) {
    MainCharacter* shooter = Hero({0, -5, 0});
    MainCharacter* target = Enemy({0, 0, 0});
    MainCharacter* walker = Enemy({6, -1, 0});
    HitRecorder* rec = Recorder();
    auto* u = Emit<SkillUltimateBullet>(kUltimate, {0, 15, 0});
    u->Fire(shooter, glm::vec3(0, -15, 0), rec->Report(), {}, target);
    Step(7);
    EXPECT_FALSE(u->hit);
    Step(1);
    EXPECT_TRUE(u->hit) << "it passed the target's height";
    EXPECT_NEAR(u->transform()->position().y, -1.0f, 1e-4f);
    EXPECT_GT(u->transform()->localScale().x, 1.2f) << "growing on the way down";
    // A unit walking into it while it lingers is struck too.
    walker->transform()->SetPosition({0, -1.5f, 0});
    Step(20);
    EXPECT_NE(std::find(rec->log->begin(), rec->log->end(), target), rec->log->end());
    EXPECT_NE(std::find(rec->log->begin(), rec->log->end(), walker), rec->log->end());
    EXPECT_TRUE(u->gameObject()->activeSelf());
    Step(25);
    EXPECT_FALSE(u->gameObject()->activeSelf()) << "0.8 s after the fall";
}

}  // namespace
