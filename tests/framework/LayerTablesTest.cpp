/*
 * Checks the lookup tables for tags, layers and sorting layers, and the small helpers for
 * directions, screen shapes and the distance from a point to a line. Tests that build objects or
 * resize the screen run on the engine fixture, the others stand alone. Several rows sit on edges:
 * ids outside a table, a ratio that needs rounding, a line without a slope.
 */
#include <cmath>

#include <gtest/gtest.h>
#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "framework/Direction.h"
#include "framework/MyLayer.h"
#include "framework/MyTag.h"
#include "framework/PairManager.h"
#include "framework/SortingLayer.h"
#include "framework/ThisPlatform.h"
#include "tests/engine/core/EngineFixture.h"

TEST(LayerTablesTest, NamesOfEveryId) {
    EXPECT_EQ(MyTag::tagDic().size(), 7u);
    EXPECT_EQ(MyTag::Get(TagID::Player), "Player");
    EXPECT_EQ(MyTag::Get(TagID::Untagged), "Untagged");
    EXPECT_EQ(MyTag::Get(TagID::Pet), "Pet");
    EXPECT_EQ(MyLayer::Get(LayerID::Enemy), "Enemy");
    EXPECT_EQ(MySortingLayer::Get(SortingLayerID::UI), "UI");
    EXPECT_EQ(MySortingLayer::Get(SortingLayerID::Foreground), "Foreground");
    // 9 is outside the table, and the lookup answers with an empty name instead of failing.
    EXPECT_EQ(MySortingLayer::Get(static_cast<SortingLayerID>(9)), "");
    EXPECT_LT(MySortingLayer::CharacterNormalOrder, MySortingLayer::CharacterAttackOrder);
    EXPECT_EQ(MySortingLayer::ForegroundEffectOrder, 100);
    EXPECT_EQ(DirectionUtil::Opposite(Direction::Right), Direction::Left);
    EXPECT_EQ(DirectionUtil::Opposite(Direction::Left), Direction::Right);
    // A value that is neither Right nor Left comes out as Right.
    EXPECT_EQ(DirectionUtil::Opposite(Direction::Len), Direction::Right);
}

class HierarchyHelpersTest : public EngineTest {};

TEST_F(HierarchyHelpersTest, SetLayerRecursiveReachesEveryDescendant) {
    auto* root = engine::GameObject::Create("root");
    auto* child = engine::GameObject::Create("child", root->transform());
    auto* grandchild = engine::GameObject::Create("grandchild", child->transform());
    // Switched off so that the walk has to reach inactive objects too.
    grandchild->SetActive(false);
    MyLayer::SetLayerRecursive(root, 11);
    EXPECT_EQ(root->layer(), 11);
    EXPECT_EQ(child->layer(), 11);
    EXPECT_EQ(grandchild->layer(), 11);

    // By id: the engine layer of that name ("Enemy" is 10); an id outside the table changes nothing.
    MyLayer::SetLayerRecursive(root, LayerID::Enemy);
    EXPECT_EQ(root->layer(), 10);
    EXPECT_EQ(grandchild->layer(), 10);
    // 7 names no entry, so the whole tree keeps the 10 set just before.
    MyLayer::SetLayerRecursive(root, static_cast<LayerID>(7));
    EXPECT_EQ(child->layer(), 10);
}

TEST_F(HierarchyHelpersTest, ScreenShapes) {
    struct Case {
        int width, height;
        bool iphoneX, tablet;
    };
    // Width over height decides: 768 / 1024 = 0.75 is a tablet, 1080 / 1920 = 0.5625 is neither,
    // 2100 / 1000 = 2.1 counts for IsIphoneX and 1.9 does not.
    const Case cases[] = {
        {768, 1024, false, true},   {1080, 1920, false, false}, {2100, 1000, true, false},
        {1900, 1000, false, false}, {7501, 10000, false, true},  // 0.7501 rounds to 0.750
    };
    // The resolution is static state, so it is remembered here and put back after the loop.
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    for (const Case& c : cases) {
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(ThisPlatform::IsIphoneX(), c.iphoneX) << c.width << "x" << c.height;
        EXPECT_EQ(ThisPlatform::IsTablet(), c.tablet) << c.width << "x" << c.height;
    }
    engine::Screen::SetResolution(width, height);
}

TEST(PairManagerTest, DistanceToTheLine) {
    // The line is y = x, and the point (0, 2) lies |0 - 2| / sqrt(2) = sqrt(2) away from it.
    EXPECT_FLOAT_EQ(PairManager::TinhDoDaiDuongVuongGoc({0, 0}, {2, 2}, {0, 2}), std::sqrt(2.0f));
    EXPECT_FLOAT_EQ(PairManager::TinhDoDaiDuongVuongGoc({0, 1}, {4, 1}, {2, 5}), 4.0f);
    EXPECT_FLOAT_EQ(PairManager::TinhDoDaiDuongVuongGoc({1, 0}, {1, 9}, {4, 3}), 3.0f) << "vertical line";
    // Two equal points give no direction, so the result is the plain distance to that point:
    // offsets 3 and 4 give 5.
    EXPECT_FLOAT_EQ(PairManager::TinhDoDaiDuongVuongGoc({1, 1}, {1, 1}, {4, 5}), 5.0f) << "coinciding points";
    EXPECT_FLOAT_EQ(PairManager::MaxOffsetY(2.0f), 0.9f);
    EXPECT_FLOAT_EQ(PairManager::MinOffsetY(2.0f), 0.7f);
}
