// The hit-point bar: when it shows, how full it is, where it stands, and when it goes.
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "framework/GameEvent.h"
#include "tests/units/ProjectileFixture.h"
#include "units/overlays/CharacterHpBarItem.h"

namespace {

class HpBarTest : public ProjectileTest {
protected:
    void SetUp() override {
        ProjectileTest::SetUp();
        MakeContent();
    }
    static CharacterHpBar* BarOf(MainCharacter* u) { return u->GetModule<CharacterHpBar>(); }
    static CharacterHpBarItem* ItemOf(MainCharacter* u) { return BarOf(u)->barItem.get(); }
    static bool Shown(MainCharacter* u) {
        CharacterHpBarItem* item = ItemOf(u);
        return item && item->gameObject()->activeInHierarchy();
    }
    static float Fill(MainCharacter* u) { return ItemOf(u)->slider->transform()->localScale().x; }
};

TEST_F(HpBarTest, ItShowsOnlyWhileTheUnitIsHurtAndFillsByTheFraction) {
    MainCharacter* hero = Hero({0, 0, 0});
    ASSERT_NE(ItemOf(hero), nullptr);
    EXPECT_EQ(BarOf(hero)->maxHP, 100);
    EXPECT_FALSE(Shown(hero)) << "a fresh unit shows no bar";
    hero->data->hp.SetValue(75);
    EXPECT_TRUE(Shown(hero));
    EXPECT_FLOAT_EQ(Fill(hero), 0.75f);
    hero->data->hp.SetValue(100);
    EXPECT_FALSE(Shown(hero)) << "healed back to its start";
    EXPECT_EQ(ItemOf(hero)->slider->color(), ItemOf(hero)->playerColor);
    EXPECT_EQ(ItemOf(Enemy({3, 0, 0}))->slider->color(), ItemOf(hero)->enemyColor);
}

TEST_F(HpBarTest, ALethalHitGivesTheBarBackAndNothingSwitchesItOnAgain) {
    MainCharacter* shooter = Hero({0, -4, 0});
    MainCharacter* enemy = Enemy({0, 0, 0}, 30);
    CharacterHpBarItem* item = ItemOf(enemy);
    // The bar's maximum is what the unit had when it was set up, not the 30 given afterwards.
    enemy->GetHit(shooter, 10, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
    EXPECT_TRUE(Shown(enemy));
    // The root hears the lethal change first and dies; the bar must not be shown again by the
    // same announcement.
    enemy->GetHit(shooter, 25, AnimDirection::Xuong, nullptr, glm::vec3(0.0f));
    EXPECT_EQ(ItemOf(enemy), nullptr);
    EXPECT_FALSE(item->gameObject()->activeSelf());
    EXPECT_FALSE(item->IsRegistered());
    // The pool hands the bar to the next unit; the dead one leaves it alone.
    MainCharacter* next = Enemy({2, 0, 0});
    EXPECT_EQ(ItemOf(next), item);
    next->data->hp.SetValue(50);
    EXPECT_TRUE(Shown(next));
    EXPECT_FLOAT_EQ(Fill(next), 50.0f / BarOf(next)->maxHP);
}

TEST_F(HpBarTest, AMergedUnitLosesItsBarAtOnceAndNoOtherDoes) {
    MainCharacter* merged = Hero({0, 0, 0});
    MainCharacter* other = Hero({1, 0, 0});
    CharacterHpBarItem* item = ItemOf(merged);
    GameEvent::OnMerge.Invoke(merged);
    EXPECT_EQ(ItemOf(merged), nullptr);
    EXPECT_FALSE(item->IsRegistered());
    EXPECT_NE(ItemOf(other), nullptr);
    merged->data->hp.SetValue(10);  // until its object goes, it changes nothing
    EXPECT_FALSE(item->gameObject()->activeSelf());
}

TEST_F(HpBarTest, AUnitWithoutHitPointsShowsNoBar) {
    CharacterDataManager registry;
    registry.meelesMergerOrder.push_back(fixtures::Unit(ItemID::A, 0, 0, 10));
    CharacterDataManager::SetInstance(std::make_shared<const CharacterDataManager>(std::move(registry)));
    MainCharacter* hero = Spawn(ItemID::A, CharacterSide::Player, {0, 0, 0});
    EXPECT_EQ(BarOf(hero)->maxHP, 0);
    EXPECT_FALSE(Shown(hero));
    EXPECT_FLOAT_EQ(Fill(hero), 1.0f) << "the fill is left alone, no division by zero";
}

struct HeightCase {
    ItemID id;
    float height;
};

TEST_F(HpBarTest, TheBarStandsLowerOverAAndH) {
    const HeightCase cases[] = {{ItemID::A, 1.6f}, {ItemID::H, 1.6f}, {ItemID::B, 2.0f}, {ItemID::W, 2.0f}};
    for (const HeightCase& c : cases) {
        SCOPED_TRACE(ItemIDName(c.id));
        MainCharacter* u = Hero({0, 5, 0}, c.id);
        EXPECT_NEAR(ItemOf(u)->transform()->position().y - 5.0f, c.height, 1e-5f);
        EXPECT_NEAR(ItemOf(u)->transform()->eulerAngles().x, 360.0f - 25.0f, 1e-3f)
            << "tilted like the board";
    }
}

}  // namespace
