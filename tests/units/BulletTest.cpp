// The straight shot: one report per shot, its hit effect, its kinds' live times and its looks.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Time.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/units/ProjectileFixture.h"
#include "units/bullets/Bullet.h"
#include "units/bullets/I_Bullet.h"
#include "units/bullets/ProjectileLife.h"
#include "units/bullets/ThorBullet.h"
#include "units/bullets/W_Bullet.h"
#include "units/overlays/OverlayTemplates.h"

namespace {

using engine::GameObject;

class BulletTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent();
        shooter = Hero({0, -6, 0});
    }
    // A shot from the left at the height of the units' bellies, flying right.
    Bullet* Shoot(HitReport report = {}, std::function<void()> onDespawn = {}) {
        auto* b = Emit<Bullet>(ItemID::Arrow, {0.0f, 0.7f, 0.0f});
        b->Fire(shooter, {1, 0, 0}, std::move(report), std::move(onDespawn));
        return b;
    }
    MainCharacter* shooter = nullptr;
};

TEST_F(BulletTest, TwoContactsInOneFrameGiveOneReport) {
    MainCharacter* a = Enemy({3, 0, 0});
    MainCharacter* b = Enemy({3, 0, 0});
    HitRecorder* rec = Recorder();
    int despawns = 0;
    Bullet* shot = Shoot(rec->Report(), [&despawns] { ++despawns; });
    Step(30);
    ASSERT_EQ(rec->log->size(), 1u);
    EXPECT_TRUE(rec->log->front() == a || rec->log->front() == b);
    EXPECT_EQ(LiveEffects(), std::vector<ItemID>{kHitFx});
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "killed at its first hit";
    EXPECT_EQ(despawns, 1);
    // The enemies were only reported: the firing task deals the damage.
    EXPECT_EQ(a->hp(), 100);
}

TEST_F(BulletTest, WithoutAHitEffectEachHitShowsOneOfTheTwoDefaults) {
    shooter->data->bulletDestroy = ItemID::None;
    Enemy({3, 0, 0});
    std::set<ItemID> seen;
    for (int shot = 0; shot < 16; ++shot) {
        Shoot();
        Step(15);  // the shot lands after about ten frames
        const std::vector<ItemID> fx = LiveEffects();
        ASSERT_EQ(fx.size(), 1u) << "shot " << shot;
        EXPECT_TRUE(fx[0] == ItemID::Bullet_Destroy_fx_1 || fx[0] == ItemID::Bullet_Destroy_fx_2);
        seen.insert(fx[0]);
        Step(30);  // its effect (0.5 s) is back in its pool by the next shot
    }
    EXPECT_EQ(seen.size(), 2u) << "both defaults come up";
}

// An effect's look is the sprite named after its id, on every instance its pool makes (a long
// name included), and none where no such sprite exists.
TEST_F(BulletTest, EveryEffectInstanceDrawsTheSpriteNamedAfterItsId) {
    const engine::SpritePtr art =
        engine::SpriteLibrary::Register(ItemIDName(ItemID::Bullet_Destroy_fx_1), 8, 8);
    engine::GameObject* drawn = OverlayTemplates::Effect(ItemID::Bullet_Destroy_fx_1);
    engine::GameObject* bare = OverlayTemplates::Effect(ItemID::Bullet_Destroy_fx_2);
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* a = Kestor::GameCore::Prefab::Instantiate(drawn);
        engine::GameObject* b = Kestor::GameCore::Prefab::Instantiate(bare);
        EXPECT_EQ(a->GetComponent<engine::SpriteRenderer>()->sprite(), art);
        EXPECT_EQ(b->GetComponent<engine::SpriteRenderer>()->sprite(), nullptr);
        EXPECT_EQ(a->name(), "Bullet_Destroy_fx_1");
    }
    engine::SpriteLibrary::Remove(ItemIDName(ItemID::Bullet_Destroy_fx_1));
}

TEST_F(BulletTest, FriendsAndBodiesThatAreNoUnitsAreFlownThrough) {
    Hero({2, 0, 0}, ItemID::H);
    auto* wall = GameObject::Create("Wall");
    wall->transform()->SetPosition({4, 0.7f, 0});
    wall->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
    HitRecorder* rec = Recorder();
    Bullet* shot = Shoot(rec->Report());
    Step(30);
    EXPECT_TRUE(rec->log->empty());
    EXPECT_TRUE(shot->gameObject()->activeSelf());
    EXPECT_GT(shot->transform()->position().x, 6.0f);
}

TEST_F(BulletTest, AShooterMergedAwayInFlightIsNotCalledBack) {
    MainCharacter* enemy = Enemy({3, 0, 0});
    HitRecorder* rec = Recorder();
    auto log = rec->log;
    Bullet* shot = Shoot(rec->Report());
    Step(2);
    // A merge destroys the shooter and its tasks with it.
    GameObject::Destroy(rec->gameObject());
    GameObject::Destroy(shooter->gameObject());
    Step(30);
    EXPECT_TRUE(log->empty());
    EXPECT_FALSE(shot->gameObject()->activeSelf()) << "it still knew the enemy and went off";
    EXPECT_EQ(LiveEffects(), std::vector<ItemID>{kHitFx});
    EXPECT_EQ(enemy->hp(), 100);
}

TEST_F(BulletTest, AZeroDirectionStaysPutFacingRight) {
    auto* b = Emit<Bullet>(ItemID::Arrow, {1, 1, 0});
    b->Fire(shooter, {0, 0, 0});
    Step(10);
    EXPECT_EQ(b->direction, glm::vec3(0.0f));
    EXPECT_EQ(b->transform()->position(), glm::vec3(1, 1, 0));
    EXPECT_NEAR(b->transform()->eulerAngles().z, 0.0f, 1e-4f);
}

TEST_F(BulletTest, ALokiShotShrinksAtOnceThenGrowsToHalfSize) {
    auto* b = Emit<Bullet>(ItemID::LokiBullet, {0, 3, 0});
    EXPECT_EQ(b->transform()->localScale(), glm::vec3(0.1f, 0.1f, 1.0f));
    b->Fire(shooter, {0, 1, 0});
    Step(1);
    EXPECT_NEAR(b->transform()->localScale().x, 0.02f, 1e-5f);
    Step(40);
    EXPECT_GE(b->scale, 0.5f);
    EXPECT_LT(b->scale, 0.5f + 0.021f) << "it stops growing at 0.5";
}

// Kinds that never end by themselves, built from templates that give them no live time.
struct NoLifeCase {
    const char* name;
    ItemID id;
};
class LiveTimeTest : public ProjectileTest, public ::testing::WithParamInterface<NoLifeCase> {};

TEST_P(LiveTimeTest, AKindWithoutALiveTimeStillEnds) {
    const ItemID id = GetParam().id;
    MakeContent({Kestor::GameCore::Prefab::Create("Immortal", [id](GameObject& root) {
        ProjectileTemplates::Build(root, id);
        auto* item = root.GetComponent<Zarnet::Item>();
        item->autoKill = false;
        item->liveTime = 0;
    })});
    MainCharacter* shooter = Hero({0, -6, 0});
    // The homing missile's target is a friend: it reaches it and waits there for a contact.
    MainCharacter* friendly = Hero({0, 3, 0}, ItemID::H);
    auto* item = Content::Emit<Zarnet::Item>("Immortal");
    if (auto* b = dynamic_cast<Bullet*>(item)) b->Fire(shooter, {1, 0, 0});
    if (auto* b = dynamic_cast<W_Bullet*>(item)) b->Fire(shooter, {1, 0, 0});
    if (auto* b = dynamic_cast<I_Bullet*>(item)) b->Fire(shooter, friendly, {});
    if (auto* b = dynamic_cast<ThorBullet*>(item)) b->SetRoot(shooter, AnimData{});
    const int frames = static_cast<int>(kDefaultProjectileLiveTime / kDt);
    Step(frames - 5);
    EXPECT_TRUE(item->gameObject()->activeSelf());
    Step(10);
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

INSTANTIATE_TEST_SUITE_P(Kinds, LiveTimeTest,
                         ::testing::Values(NoLifeCase{"Bullet", ItemID::Arrow},
                                           NoLifeCase{"W_Bullet", ItemID::W_Bullet},
                                           NoLifeCase{"I_Bullet", ItemID::I_Bullet},
                                           NoLifeCase{"ThorBullet", ItemID::BanBan_Lv7_Bullet}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
