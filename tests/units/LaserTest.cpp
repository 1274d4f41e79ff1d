// The beam: the pace of its strikes, its empty path, its turn and its end.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "tests/units/ProjectileFixture.h"
#include "units/bullets/LaserBullet.h"
#include "units/bullets/LaserLineRender.h"

namespace {

class LaserTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent({OverlayTemplates::Effect(ItemID::Vision_Tu_fx)});
        shooter = Hero({0, -1, 0}, ItemID::V);
        shooter->data->tu_skill_fx = ItemID::Vision_Tu_fx;
        hand = engine::GameObject::Create("Hand")->transform();
        hand->SetPosition({0, 1, 0});
    }
    // A beam from the hand, pointing up the board.
    LaserLineRender* Beam(int dmg, float duration, glm::vec3 dir = {0, 1, 0}) {
        auto* beam = Emit<LaserLineRender>(ItemID::LaserLineRenderer, hand->position());
        beam->Fire(shooter, hand, dir, dmg, duration);
        return beam;
    }
    MainCharacter* shooter = nullptr;
    engine::Transform* hand = nullptr;
};

struct PaceCase {
    const char* name;
    int firstHp;        // of the first unit in the beam, struck for 10
    float expectedGap;  // seconds until the unit behind it is struck
};

class LaserPaceTest : public LaserTest, public ::testing::WithParamInterface<PaceCase> {};

TEST_P(LaserPaceTest, AnOverkillTicksTheNextUnitSoonerThanTheCoolDown) {
    MainCharacter* first = Enemy({0, 3, 0}, GetParam().firstHp);
    MainCharacter* behind = Enemy({0, 6, 0});
    LaserLineRender* beam = Beam(10, 3.0f);
    EXPECT_FLOAT_EQ(beam->hitCoolDown, 1.0f);
    float firstAt = -1, behindAt = -1;
    for (int f = 0; f < 150 && behindAt < 0; ++f) {
        Step();
        if (firstAt < 0 && first->hp() != GetParam().firstHp) firstAt = engine::Time::time();
        if (behindAt < 0 && behind->hp() != 100) behindAt = engine::Time::time();
    }
    ASSERT_GE(firstAt, 0.0f);
    ASSERT_GE(behindAt, 0.0f);
    EXPECT_EQ(behind->hp(), 90);
    const float gap = behindAt - firstAt;
    EXPECT_GE(gap, GetParam().expectedGap - 1e-4f);
    EXPECT_LE(gap, GetParam().expectedGap + 3 * kDt);
}

INSTANTIATE_TEST_SUITE_P(Ticks, LaserPaceTest,
                         ::testing::Values(PaceCase{"BelowZeroWaitsAMoment", 5, 0.15f},
                                           PaceCase{"ExactlyZeroWaitsTheCoolDown", 10, 1.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct AimCase {
    const char* name;
    // Changes the two enemies before the search (the nearer one first).
    void (*prepare)(MainCharacter* nearer, MainCharacter* farther);
    float farX;    // x of the second enemy (the first stands 2 to the right of the hand)
    int expected;  // 0 the first, 1 the second, -1 none
};
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class LaserAimTest : public LaserTest, public ::testing::WithParamInterface<AimCase> {};

// The beam turns to the nearest living enemy even while the player holds it, which a task never
// picks; a friend nearer than both is never aimed at.
TEST_P(LaserAimTest, TurnsToTheNearestLivingOpponentHeldOrNot) {
    Hero({0.5f, 1, 0});
    MainCharacter* first = Enemy({2, 1, 0});
    MainCharacter* second = Enemy({GetParam().farX, 1, 0});
    LaserLineRender* beam = Beam(10, 2.0f);
    GetParam().prepare(first, second);
    MainCharacter* expected = GetParam().expected == 0 ? first : GetParam().expected == 1 ? second : nullptr;
    EXPECT_EQ(beam->GetTarget(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Aim, LaserAimTest,
    ::testing::Values(AimCase{"Nearest", [](MainCharacter*, MainCharacter*) {}, 3.0f, 0},
                      AimCase{"TieGoesToTheFirstListed", [](MainCharacter*, MainCharacter*) {}, -2.0f, 0},
                      AimCase{"HeldUnitStillAimedAt",
                              [](MainCharacter* a, MainCharacter*) { a->canTarget = false; }, 3.0f, 0},
                      AimCase{"DeadUnitSkipped",
                              [](MainCharacter* a, MainCharacter*) { a->data->hp.SetValue(0); }, 3.0f, 1},
                      AimCase{"MovedNearer",
                              [](MainCharacter*, MainCharacter* b) {
                                  b->transform()->SetPosition({0, 2.5f, 0});
                              },
                              40.0f, 1},
                      AimCase{"NoneLeft",
                              [](MainCharacter* a, MainCharacter* b) {
                                  a->data->hp.SetValue(0);
                                  b->Kill();
                              },
                              3.0f, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LaserTest, WithNothingToAimAtTheLineRunsTwentyUnitsAndKeepsItsHeading) {
    LaserLineRender* beam = Beam(10, 2.0f);
    Step(10);
    ASSERT_TRUE(beam->lineRenderer->enabled());
    const auto points = beam->lineRenderer->WorldPoints();
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(glm::distance(points[0], points[1]), 20.0f, 1e-4f);
    EXPECT_NEAR(points[1].x, points[0].x, 1e-4f);
    EXPECT_GT(points[1].y, points[0].y);
}

TEST_F(LaserTest, AnEnemyOutsideThePathTurnsTheBeamAtItsTurnSpeed) {
    Enemy({5, 0.3f, 0});  // to the right of the hand, at its height (belly 0.7 above the feet)
    LaserLineRender* beam = Beam(10, 5.0f);
    Step(51);  // one second of turning after the launch frame
    const auto points = beam->lineRenderer->WorldPoints();
    const glm::vec3 d = glm::normalize(points[1] - points[0]);
    const float turned = glm::degrees(std::atan2(d.x, d.y));
    EXPECT_NEAR(turned, beam->turnSpeed * 1.0f, 0.5f) << "towards the enemy, +x";
}

TEST_F(LaserTest, TheBeamEndsWithItsShooterAndTakesItsChargeWithIt) {
    Enemy({0, 3, 0});
    LaserLineRender* beam = Beam(10, 3.0f);
    EXPECT_EQ(LiveEffects(), std::vector<ItemID>{ItemID::Vision_Tu_fx});
    Step(5);
    shooter->data->hp.SetValue(0);
    Step(2);
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    const std::vector<ItemID> fx = LiveEffects();
    EXPECT_EQ(std::count(fx.begin(), fx.end(), ItemID::Vision_Tu_fx), 0) << "the charge went with the beam";
}

// A charge that ended by itself goes back to its pool, which may hand it to the next beam: the
// first beam's end must not take the second beam's charge.
TEST_F(LaserTest, ABeamEndingLeavesAChargeItsPoolHandedToAnotherBeam) {
    LaserLineRender* first = Beam(10, 0.2f);  // ends well before a charge's own 0.5 s
    const auto charge = [] {
        const auto all = Kestor::GameCore::ILiveContent::GetAll<Zarnet::Item>(
            [](Zarnet::Item* i) { return i->id == ItemID::Vision_Tu_fx; });
        return all.size() == 1 ? all.front() : nullptr;
    };
    Zarnet::Item* fx = charge();
    ASSERT_NE(fx, nullptr);
    fx->Kill();
    LaserLineRender* second = Beam(10, 3.0f);
    ASSERT_NE(second, first);
    ASSERT_EQ(charge(), fx) << "the pool hands the same charge to the second beam";
    Step(15);
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_TRUE(second->gameObject()->activeSelf());
    EXPECT_EQ(charge(), fx) << "still the second beam's";
}

TEST_F(LaserTest, TheBeamEndsWithItsDuration) {
    LaserLineRender* beam = Beam(10, 0.5f);
    Step(24);
    EXPECT_TRUE(beam->gameObject()->activeSelf());
    Step(3);
    EXPECT_FALSE(beam->gameObject()->activeSelf());
    EXPECT_FALSE(beam->lineRenderer->enabled());
}

// The beam segment strikes what it touches every cool-down, and nothing that has left it.
TEST_F(LaserTest, ABeamSegmentStopsStrikingAUnitThatLeftIt) {
    MainCharacter* stayer = Enemy({2, -0.7f, 0});  // bellies on the segment
    MainCharacter* leaver = Enemy({2, -0.7f, 0});
    auto* segment = Emit<LaserBullet>(ItemID::LaserBullet, {2, 0, 0});
    ASSERT_NE(segment, nullptr);
    segment->Fire(shooter, {1, 0, 0}, 10, 3.0f);
    EXPECT_FLOAT_EQ(segment->hitCoolDown, 0.9f);
    Step(50);  // one strike
    EXPECT_EQ(stayer->hp(), 90);
    EXPECT_EQ(leaver->hp(), 90);
    leaver->transform()->SetPosition({6, -0.7f, 0});
    Step(50);  // a second strike
    EXPECT_EQ(stayer->hp(), 80);
    EXPECT_EQ(leaver->hp(), 90) << "struck after it walked out";
    // Back in, it is struck again.
    leaver->transform()->SetPosition({2, -0.7f, 0});
    Step(45);
    EXPECT_EQ(leaver->hp(), 80);
}

}  // namespace
