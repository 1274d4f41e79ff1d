/*
 * Checks the id groups, the kind queries and the colour conversion of ItemType against literal
 * tables. The groups are compared as plain numbers, so renumbering an enum value or reordering a
 * group fails here even when the code still compiles. The kind queries are then probed with
 * members and with ids that must stay outside. No fixture is needed, since the tests set no shared
 * state.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "data/ItemType.h"

namespace {

struct GroupCase {
    const char* name;
    const std::vector<ItemID>& group;
    std::vector<int> numbers;
};

std::vector<int> Range(int first, int last) {
    std::vector<int> v;
    for (int n = first; n <= last; ++n) v.push_back(n);
    return v;
}

TEST(ItemTypeTest, GroupsHoldTheirRangesInOrder) {
    const GroupCase cases[] = {
        {"khungLongs", ItemType::khungLongs(), Range(300, 309)},
        {"characters", ItemType::characters(), Range(200, 209)},
        {"maps", ItemType::maps(), {700}},
        {"heros", ItemType::heros(), {}},
        {"ranges", ItemType::ranges(), Range(601, 610)},
        {"meeles", ItemType::meeles(), Range(501, 511)},
        {"collectionSkills", ItemType::collectionSkills(), Range(1100, 1103)},
        {"listHitFx", ItemType::listHitFx(), Range(29, 31)},
        {"listFxFireWorks", ItemType::listFxFireWorks(), Range(50, 54)},
        {"listBosses", ItemType::listBosses(), Range(1700, 1702)},
    };
    for (const auto& c : cases) {
        // Vector equality makes order and count matter, not just membership.
        std::vector<int> numbers;
        for (ItemID id : c.group) numbers.push_back(static_cast<int>(id));
        EXPECT_EQ(numbers, c.numbers) << c.name;
    }
    EXPECT_EQ(ItemType::defaultHero, ItemID::A);
}

TEST(ItemTypeTest, KindQueriesExcludeTheMarkersAroundEachRange) {
    EXPECT_TRUE(ItemType::IsMeele(ItemID::A));
    EXPECT_TRUE(ItemType::IsMeele(ItemID::P));
    EXPECT_TRUE(ItemType::IsRange(ItemID::H));
    EXPECT_TRUE(ItemType::IsRange(ItemID::W));
    EXPECT_TRUE(ItemType::IsBoss(ItemID::Boss_meo_3));
    for (ItemID id : {ItemID::Kabuto, ItemID::Melee_End, ItemID::H, ItemID::Gold})
        EXPECT_FALSE(ItemType::IsMeele(id));
    for (ItemID id : {ItemID::Enemy_Cung, ItemID::Range_End, ItemID::A}) EXPECT_FALSE(ItemType::IsRange(id));
    for (ItemID id : {ItemID::Boss_end, ItemID::Boss_meo_1_Bullet}) EXPECT_FALSE(ItemType::IsBoss(id));
    // The heros group is empty, so even A and H, which have a kind of their own, are no heroes
    // here.
    for (ItemID id : {ItemID::A, ItemID::H, ItemID::Boss_meo_1, ItemID::None})
        EXPECT_FALSE(ItemType::IsHero(id));
}

struct HexCase {
    float r, g, b;
    const char* hex;
};

TEST(ItemTypeTest, ColourToHexClampsAndTruncatesEachChannel) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const HexCase cases[] = {
        {1.0f, 0.5f, 0.0f, "#FF7F00"},  {-0.2f, 1.5f, 0.0f, "#00FF00"}, {0.2f, 0.4f, 0.6f, "#336699"},
        {nan, 1.0f, 0.999f, "#00FFFE"}, {0.0f, 0.0f, 0.0f, "#000000"},
    };
    for (const auto& c : cases) EXPECT_EQ(ItemType::ToRGBHex(c.r, c.g, c.b), c.hex);

    // A type local to the test, so ToRGBHex has to take it by its members and not by a known class
    // name.
    struct Rgba {
        float r, g, b, a;
    };
    EXPECT_EQ(ItemType::ToRGBHex(Rgba{1.0f, 0.5f, 0.0f, 0.0f}), "#FF7F00");  // alpha is ignored
    EXPECT_EQ(ItemType::ToByte(0.5f), 127);
}

}  // namespace
