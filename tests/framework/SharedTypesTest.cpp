/*
 * Pins the integer values of enums shared across the framework, so that inserting or reordering an
 * enumerator fails here. The large item table is compared row by row, and the small enums by a few
 * chosen members each.
 */
#include <gtest/gtest.h>

#include "framework/CharacterSide.h"
#include "framework/Fwd.h"
#include "framework/GameState.h"
#include "framework/ItemID.h"
#include "framework/QueryID.h"
#include "framework/TutUI.h"

namespace {

// Pairs an enumerator with the literal number it must keep; the literal must not be derived from
// the enum, or the check would prove nothing.
struct StoredNumber {
    ItemID id;
    int value;
};

// A sample from every range of the table: these numbers live in save files.
constexpr StoredNumber kStored[] = {
    {ItemID::None, 0},
    {ItemID::Vibrate, 3},
    {ItemID::Gold, 10},
    {ItemID::RemoveAds, 16},
    {ItemID::Merge_fx, 18},
    {ItemID::days_playing, 36},
    {ItemID::slowTrap, 62},
    {ItemID::Slot2D, 103},
    {ItemID::Char_End, 210},
    {ItemID::Dark_Dragon, 309},
    {ItemID::GUN_Spread_Bullet, 416},
    {ItemID::A, 501},
    {ItemID::P, 511},
    {ItemID::H, 603},
    {ItemID::W, 610},
    {ItemID::Hero_End, 703},
    {ItemID::V_Hit_fx, 903},
    {ItemID::SpiderMan_Tu_fx, 1002},
    {ItemID::BALL, 1103},
    {ItemID::Skill_None, 1202},
    {ItemID::APPLE, 1306},
    {ItemID::Boss_meo_3_Bullet, 1411},
    {ItemID::Level10_Tay_fx, 1508},
    {ItemID::BanBan_Lv9_Bullet, 1608},
    {ItemID::Boss_end, 1703},
    {ItemID::IronSource_Consent, 999999},
    {ItemID::ShowedGDPR, 1000000},
};

TEST(SharedTypesTest, ItemIdNumbersAreTheStoredOnes) {
    // A failure prints the two numbers without the row, so look up the expected number in the
    // table.
    for (const auto& c : kStored) EXPECT_EQ(static_cast<int>(c.id), c.value);
    // Checked at compile time: a different underlying size would change the width of a stored id.
    static_assert(sizeof(ItemID) == 4);
}

TEST(SharedTypesTest, SmallEnumsHaveTheirNumbers) {
    EXPECT_EQ(static_cast<int>(GameState::Lose), 3);
    EXPECT_EQ(static_cast<int>(CharacterSide::Player), 1);
    EXPECT_EQ(static_cast<int>(TutUI::MergeLineUI), 5);
    EXPECT_EQ(static_cast<int>(QueryID::None), -1);
    EXPECT_EQ(static_cast<int>(QueryID::AllCharacter), 3);
    // Max is one past AllCharacter, so a new last query must move it.
    EXPECT_EQ(static_cast<int>(QueryID::Max), 4);
}

}  // namespace
