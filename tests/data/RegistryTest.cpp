/*
 * Tests how unit data and merge steps are looked up. The first test installs a hand-made registry
 * and queries it by id; the others install merge orders and ask ItemType, which must answer from
 * those lists. What is installed is shared state, so each test sets up its own before it queries.
 */
#include <gtest/gtest.h>

#include "UnitFixtures.h"
#include "data/ItemType.h"

using namespace fixtures;

namespace {

class RegistryTest : public DataTest {};

// The id's group picks the one list to search, and the first match there wins.
TEST_F(RegistryTest, GetSearchesOnlyTheListOfTheIdsGroup) {
    CharacterDataManager registry;
    registry.meelesMergerOrder = {Unit(ItemID::A, 0, 100, 1), Unit(ItemID::A, 1, 999, 1),
                                  Unit(ItemID::Kabuto, 2, 1, 1)};
    // A boss id misfiled among the ranged heroes must not be found there.
    registry.rangesMergerOrder = {Unit(ItemID::Boss_meo_2, 0, 7, 1), Unit(ItemID::Enemy_Cung, 1, 1, 1)};
    registry.bossesData = {Unit(ItemID::Boss_meo_1, 0, 3000, 1), Unit(ItemID::Boss_meo_2, 1, 4000, 1)};
    InstallRegistry(std::move(registry));
    const auto& r = CharacterDataManager::Instance();

    ASSERT_NE(r.Get(ItemID::A), nullptr);
    EXPECT_EQ(r.Get(ItemID::A)->baseHP, 100);  // the first of two
    ASSERT_NE(r.Get(ItemID::Boss_meo_2), nullptr);
    // Comparing addresses proves that the result points into the registry's boss list, not at the
    // misfiled entry.
    EXPECT_EQ(r.Get(ItemID::Boss_meo_2), &r.bossesData[1]);
    // Kabuto and Enemy_Cung are listed but belong to no group; H and Boss_meo_3 have a group but
    // no entry.
    for (ItemID none : {ItemID::Kabuto, ItemID::Enemy_Cung, ItemID::Gold, ItemID::H, ItemID::Boss_meo_3})
        EXPECT_EQ(r.Get(none), nullptr) << static_cast<int>(none);
}

struct MergeCase {
    ItemID id;
    bool canMerge;
    ItemID next;
};

// The next hero is the one after the id in its own line's order, so C, the last melee entry, never
// leads on to H.
TEST_F(RegistryTest, MergeQueriesFollowTheLevelDatabasesOrders) {
    InstallGrid({ItemID::A, ItemID::B, ItemID::C}, {ItemID::H, ItemID::I});
    const MergeCase cases[] = {
        {ItemID::A, true, ItemID::B},          {ItemID::B, true, ItemID::C},
        {ItemID::C, false, ItemID::None},  // strongest of its line
        {ItemID::H, true, ItemID::I},          {ItemID::I, false, ItemID::None},
        {ItemID::D, false, ItemID::None},  // a hero its line's order leaves out has nothing to become
        {ItemID::Gold, false, ItemID::None},   {ItemID::Boss_meo_1, false, ItemID::None},
        {ItemID::Kabuto, false, ItemID::None},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ItemType::CanMerge(c.id), c.canMerge) << static_cast<int>(c.id);
        EXPECT_EQ(ItemType::NextMerge(c.id), c.next) << static_cast<int>(c.id);
    }
}

TEST_F(RegistryTest, EmptyMergeOrdersMergeNothing) {
    InstallGrid({}, {});
    EXPECT_FALSE(ItemType::CanMerge(ItemID::A));
    EXPECT_EQ(ItemType::NextMerge(ItemID::H), ItemID::None);
}

}  // namespace
