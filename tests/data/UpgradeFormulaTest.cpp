/*
 * Pins the arithmetic behind unit upgrades: what an upgrade costs, how the evolution table is laid
 * out, how hit points, damage and gold follow from level and star, and how modifiers change a
 * unit. Hero supplies the unit under test, with round base values and its own table, and Counts
 * stands in for the player's items when a requirement is checked. The tests share no state and
 * install nothing, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <map>

#include "UnitFixtures.h"

using namespace fixtures;

namespace {

// With the defaults, a twentieth of the base is 5 hit points and 1 damage, and half of it is 50
// and 10; these terms come back in the formulas below. Gold is 1000 plus 250 a level. The table is
// built for the same count of 2 that soLanEvovle holds, so keep the two in step.
CharacterData Hero(int baseHP = 100, int rateHP = 10, int baseAtk = 20, float rateAtk = 1.5f) {
    CharacterData d = Unit(ItemID::B, 1, baseHP, baseAtk);
    d.rateUpgradeHP = rateHP;
    d.rateUpgradeAtk = rateAtk;
    d.baseGoldLevelUp = 1000;
    d.addGoldLevelup = 250;
    d.level_unlock_require = 9;
    d.videoUnlock = 2;
    d.soLanEvovle = 2;
    d.upgradeDatas = BuildUpgradeTable(2);
    return d;
}

// The map is captured by value, so the returned lookup stays valid after the argument is gone. An
// item that isn't listed counts as 0.
auto Counts(std::map<ItemID, int> counts) {
    return [counts](ItemID id) {
        auto it = counts.find(id);
        return it == counts.end() ? 0 : it->second;
    };
}

TEST(UpgradeRequireTest, LevelAndUnlockRequirements) {
    const CharacterData d = Hero();
    const UpgradeRequire level = d.GetUpgradeRequire(2, UpgradeType::Level);
    EXPECT_EQ(level.heroID, ItemID::B);
    EXPECT_EQ(level.level, 2);
    // Gold for level 2 is 1000 + 250 * 2 = 1500. The comparison covers the order of the four
    // entries as well as their values.
    const std::vector<std::pair<ItemID, int>> expected = {
        {ItemID::Gold, 1500}, {ItemID::Evolve, 0}, {ItemID::PlayingLevel, -1}, {ItemID::Ads, 0}};
    EXPECT_EQ(level.requires_, expected);
    EXPECT_EQ(level.videoUnlock, 0);
    EXPECT_TRUE(level.IsEnough(Counts({{ItemID::Gold, 1500}})));
    // Entries that ask for 0 are still compared: an Ads count of -1 is below 0 and fails the check
    // even though the gold suffices.
    EXPECT_FALSE(level.IsEnough(Counts({{ItemID::Gold, 1500}, {ItemID::Ads, -1}})));
    EXPECT_FALSE(level.IsEnough(Counts({{ItemID::Gold, 1499}})));

    const UpgradeRequire unlock = d.GetUpgradeRequire(0, UpgradeType::Unlock);
    EXPECT_EQ(unlock[ItemID::Gold], 1000);
    EXPECT_EQ(unlock[ItemID::PlayingLevel], 9);
    EXPECT_EQ(unlock.videoUnlock, 2);
    EXPECT_FALSE(unlock.IsEnough(Counts({{ItemID::Gold, 5000}, {ItemID::PlayingLevel, 8}})));
    EXPECT_TRUE(unlock.IsEnough(Counts({{ItemID::Gold, 5000}, {ItemID::PlayingLevel, 9}})));
}

TEST(UpgradeRequireTest, EvolveRequirementsComeFromTheTable) {
    const CharacterData d = Hero();
    const UpgradeRequire at5 = d.GetUpgradeRequire(5, UpgradeType::Evolve);
    // The row for level 5 asks for one ad and no gold, so the cost formula used for a level-up has
    // no part in an evolution.
    EXPECT_EQ(at5[ItemID::Ads], 1);
    EXPECT_EQ(at5[ItemID::Gold], 0);
    EXPECT_FALSE(at5.IsEnough(Counts({})));
    EXPECT_TRUE(at5.IsEnough(Counts({{ItemID::Ads, 1}})));
    const UpgradeRequire at15 = d.GetUpgradeRequire(15, UpgradeType::Evolve);  // the last row has none
    EXPECT_EQ(at15.requires_, UpgradeRequire(ItemID::B, 15).requires_);
    EXPECT_EQ(d.GetUpgradeRequire(3, UpgradeType::None)[ItemID::Gold], 0);

    UpgradeRequire r(ItemID::A, 1);
    r[ItemID::Star] += 2;  // an item the table adds joins after the four
    EXPECT_EQ(r.requires_.back(), std::make_pair(ItemID::Star, 2));
}

TEST(UpgradeTableTest, BuiltFromTheEvolutionCount) {
    const auto table = BuildUpgradeTable(2);
    ASSERT_EQ(table.size(), 3u);
    for (size_t i = 0; i < table.size(); ++i) {
        SCOPED_TRACE(i);
        const UpgradeData& row = table[i];
        // Rows sit at levels 5, 10 and 15. A count of n gives n + 1 rows, and the last one has a
        // level-up entry but no evolution, hence the null pointer expected for it below.
        EXPECT_EQ(row.level, static_cast<int>(5 * (i + 1)));
        const UpgradeRequireData* lv = row.GetUpLevelRequireData(UpgradeType::Level);
        ASSERT_NE(lv, nullptr);
        EXPECT_TRUE(lv->requires_.empty());
        EXPECT_EQ(lv->attributeModifys,
                  (std::vector<AttributeModify>{{ItemID::HP, ModifyType::Percent, 0.1f}}));
        const UpgradeRequireData* ev = row.GetUpLevelRequireData(UpgradeType::Evolve);
        if (i + 1 == table.size()) {
            EXPECT_EQ(ev, nullptr);
        } else {
            ASSERT_NE(ev, nullptr);
            EXPECT_EQ(ev->requires_, std::vector<ItemValue>{ItemValue(ItemID::Ads, 1)});
            EXPECT_EQ(ev->attributeModifys,
                      (std::vector<AttributeModify>{{ItemID::Damage, ModifyType::Percent, 0.1f}}));
        }
    }
    EXPECT_EQ(BuildUpgradeTable(0).size(), 1u);
    EXPECT_TRUE(BuildUpgradeTable(-1).empty());
    const CharacterData d = Hero();
    // Rows are found by exact level: 10 gives the second row, while 7 gives null and not the
    // nearest row. The result points into upgradeDatas, so it is good only as long as that vector
    // is left unchanged.
    EXPECT_EQ(d.GetUpgradeData(10), &d.upgradeDatas[1]);
    EXPECT_EQ(d.GetUpgradeData(7), nullptr);
    EXPECT_EQ(d.GetUpgradeRequireData(7, UpgradeType::Level), nullptr);
}

// The formula is a plain function pointer, so the lambdas in the table can't capture; the unit
// arrives as the argument.
struct FormulaCase {
    const char* what;
    int (*fn)(const CharacterData&);
    int expected;
};

TEST(StatFormulaTest, FormulasInFloatTruncatedTowardZero) {
    // The pattern is base + (rate * level + base / 20) * level + base / 2 * star. Star 2 at level
    // 3 gives 100 + 35 * 3 + 100 = 305. For enemies, E takes the place of the level.
    const FormulaCase cases[] = {
        {"hero hp star 0 level 0", [](const CharacterData& d) { return d.GetBaseHeroHP(0, 0); }, 100},
        // 100 + (30 + 5) * 3 + 50 * 2
        {"hero hp star 2 level 3", [](const CharacterData& d) { return d.GetBaseHeroHP(2, 3); }, 305},
        // 20 + (6 + 1) * 4 + 10 * 1
        {"hero dmg star 1 level 4", [](const CharacterData& d) { return d.GetBaseHeroDamage(1, 4); }, 58},
        {"gold level 4", [](const CharacterData& d) { return d.GetBaseGoldUpLevel(3, 4); }, 2000},
        // E = 2: 100 + (20 + 5) * 2 + 50 * 1
        {"enemy hp level 7", [](const CharacterData& d) { return d.GetEnemyHpByLevel(7); }, 200},
        // E = max(0, 1) = 1: 100 + 15 + 50
        {"enemy hp level 0", [](const CharacterData& d) { return d.GetEnemyHpByLevel(0); }, 165},
        // E = 5: 100 + (50 + 5) * 5 + 50 * 2
        {"enemy hp level 15", [](const CharacterData& d) { return d.GetEnemyHpByLevel(15); }, 475},
        // E = 2: 20 + (3 + 1) * 2 + 10
        {"enemy dmg level 7", [](const CharacterData& d) { return d.GetEnemyDmgByLevel(7); }, 38},
    };
    const CharacterData d = Hero();
    for (const auto& c : cases) EXPECT_EQ(c.fn(d), c.expected) << c.what;

    CharacterData fine = Hero(100, 10, 7, 0.1f);
    EXPECT_EQ(fine.GetBaseHeroDamage(0, 3), 8);  // 7 + (0.3 + 0.35) * 3 = 8.95
    fine.star = 1;
    // The half-base term is multiplied by the star difference, here 0 - 1, so 100 - 50 = 50.
    EXPECT_EQ(fine.GetBaseHeroHP(0, 0), 50);  // a star below the kind's own takes half the base off
    fine.enemyLvUpPerLevel = 0;
    // A step of zero leaves E at 1 even for level 40, which gives the same 165 as the level 0 case
    // above.
    EXPECT_EQ(fine.GetEnemyHpByLevel(40), 165);
    CharacterData huge = Hero(2'000'000'000, 2'000'000'000);
    EXPECT_EQ(huge.GetBaseHeroHP(0, 10), std::numeric_limits<int>::max());  // saturates, never wraps
}

TEST(AttributeModifyTest, ModifiersRaiseDamageAndMaximumHitPoints) {
    CharacterData d = Hero();
    // The percentage is taken from the formula's damage at the given level, not from the current
    // value: 20 + (7.5 + 1) * 5 = 62.5, cut to 62, and a tenth of that adds 6. The Add of 3.7
    // below is cut to 3, which makes 9.
    d.ApplyAttributeModify({ItemID::Damage, ModifyType::Percent, 0.1f}, 5);  // D = 62: +6
    d.ApplyAttributeModify({ItemID::Damage, ModifyType::Add, 3.7f}, 5);
    for (const auto& v : d.GetAnimInfo(AnimID::Attack)->animDatas) EXPECT_EQ(v.dmg, 9);
    EXPECT_EQ(d.GetAnimInfo(AnimID::Idle)->animDatas[0].dmg, 0);
    EXPECT_EQ(d.GetTotalDmgLevel(), 9);

    d.ApplyAttributeModify({ItemID::HP, ModifyType::Percent, 0.1f}, 5);  // H = 375: +37
    EXPECT_EQ(d.maxHp, 137);
    EXPECT_EQ(d.hp.Value(), 137);
    d.ApplyAttributeModify({ItemID::HP, ModifyType::Add, 10.0f}, 5);
    EXPECT_EQ(d.hp.Value(), 147);

    // Lowered first so that a refill would show: neither an Unlock modifier nor one for Gold may
    // touch the maximum of 147 or the current 1.
    d.hp.SetValue(1);
    d.ApplyAttributeModify({ItemID::HP, ModifyType::Unlock, 10.0f}, 5);
    d.ApplyAttributeModify({ItemID::Gold, ModifyType::Add, 10.0f}, 5);
    EXPECT_EQ(d.maxHp, 147);
    EXPECT_EQ(d.hp.Value(), 1);
}

struct ModifysCase {
    int level;
    int maxLevel;
    int maxHp;
    int dmg;
};

TEST(AttributeModifyTest, TableRowsApplyByLevelAndCap) {
    const ModifysCase cases[] = {
        {4, 5, 100, 0},          // nothing reached
        {5, 5, 137, 0},          // row 5 levels; its evolution needs a cap above 5
        {5, 10, 137, 6},         // and with a cap of 10 it has happened
        {10, 10, 137 + 115, 6},  // row 10 levels too: H(10) = 100 + (100 + 5) * 10 = 1150
    };
    // Rows add up, each computed at its own level. At 10/10 the hit points are 100 + 37 + 115 =
    // 252, and the damage stays 6, because a table built for one evolution has none in its row for
    // level 10.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.level << "/" << c.maxLevel);
        CharacterData d = Hero();
        d.upgradeDatas = BuildUpgradeTable(1);
        d.ApplyAttributeModifys(c.level, c.maxLevel);
        EXPECT_EQ(d.maxHp, c.maxHp);
        EXPECT_EQ(d.GetAnimInfo(AnimID::Attack)->animDatas[0].dmg, c.dmg);
    }
}

TEST(AttributeModifyTest, TotalDamageWithoutAttackIsZero) {
    CharacterData d;
    EXPECT_EQ(d.GetTotalDmgLevel(), 0);
}

}  // namespace
