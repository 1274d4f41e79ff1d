// Upgrade requirements and stat formulas of CharacterData. Formulas run in 32-bit floats in the
// order written and truncate toward zero, so results match the shipped balance tables.
#include <algorithm>

#include "data/CharacterData.h"
#include "data/StatMath.h"

using statmath::TruncToInt;

namespace {

float F(std::int64_t v) {
    return static_cast<float>(v);
}

// base + (k * rate + base * 0.05) * k + base * 0.5 * stars
float Growth(float base, float kTimesRate, float k, float stars) {
    // The rate part grows with the square of k, because callers pass k * rate already multiplied.
    // With base 100, rate 10, k 2 and stars 1 the result is 100 + (20 + 5) * 2 + 50 = 200.
    return base + (kTimesRate + base * 0.05f) * k + base * 0.5f * stars;
}

// Enemies grow in steps of perLevel levels, starting at step 1: with 3 levels per step, levels 1
// to 5 give 1 and level 6 gives 2. The first check also prevents a division by zero.
int EnemySteps(int level, int perLevel) {
    if (perLevel <= 0) return 1;
    return std::max(level / perLevel, 1);
}

}  // namespace

UpgradeRequire CharacterData::GetUpgradeRequire(int level, UpgradeType type) const {
    UpgradeRequire req(id, level);
    if (type == UpgradeType::Unlock) {
        req.videoUnlock = videoUnlock;
        req[ItemID::PlayingLevel] = level_unlock_require;
    }
    if (type == UpgradeType::Unlock || type == UpgradeType::Level)
        req[ItemID::Gold] = GetBaseGoldUpLevel(star, level);
    // Table costs are added to what is already in the requirement, so a row that asks for gold
    // raises the formula's price instead of replacing it.
    if (const UpgradeRequireData* data = GetUpgradeRequireData(level, type))
        for (const ItemValue& v : data->requires_) req[v.item] = statmath::Add(req[v.item], v.value);
    return req;
}

const UpgradeData* CharacterData::GetUpgradeData(int level) const {
    for (const auto& row : upgradeDatas)
        if (row.level == level) return &row;
    return nullptr;
}

const UpgradeRequireData* CharacterData::GetUpgradeRequireData(int level, UpgradeType type) const {
    const UpgradeData* row = GetUpgradeData(level);
    return row ? row->GetUpLevelRequireData(type) : nullptr;
}

// The bonuses accumulate on the damage and maximum hit points already in the copy, so a second
// call on the same copy adds them again.
void CharacterData::ApplyAttributeModifys(int level, int maxLevel) {
    for (const auto& row : upgradeDatas) {
        for (const auto& entry : row.requires_) {
            // Level entries count once the unit has reached their row. Evolve entries ignore the
            // level and need a row strictly below maxLevel: with level 5 and maxLevel 10, Level
            // rows up to 5 and Evolve rows up to 9 apply.
            const bool applies = (entry.type == UpgradeType::Level && level >= row.level) ||
                                 (entry.type == UpgradeType::Evolve && row.level < maxLevel);
            if (!applies) continue;
            // The row's own level is passed, not the unit's, so a percentage is taken from the
            // growth at that row.
            for (const auto& m : entry.attributeModifys) ApplyAttributeModify(m, row.level);
        }
    }
}

void CharacterData::ApplyAttributeModify(const AttributeModify& m, int level) {
    const float L = F(level);
    if (m.attribute == ItemID::Damage) {
        int add = 0;
        if (m.modifyType == ModifyType::Percent) {
            // The percentage is of the formula value without stars, not of the current damage, so
            // several bonuses do not compound. Base 100, rate 10 and level 2 give D = 150, and a
            // value of 0.5 adds 75.
            const int D = TruncToInt(Growth(F(baseAtk), rateUpgradeAtk * L, L, 0.0f));
            add = TruncToInt(m.value * F(D));
        } else if (m.modifyType == ModifyType::Add) {
            add = TruncToInt(m.value);
        } else {
            return;
        }
        // Each variant of the first Attack group gets the same amount; without such a group the
        // bonus is dropped.
        if (AnimInfo* attack = GetAnimInfo(AnimID::Attack))
            for (auto& d : attack->animDatas) d.dmg = statmath::Add(d.dmg, add);
    } else if (m.attribute == ItemID::HP) {
        if (m.modifyType == ModifyType::Percent) {
            // The level is widened to 64 bits first, so its product with the rate cannot overflow
            // an int.
            const int H = TruncToInt(Growth(F(baseHP), F(std::int64_t{level} * rateUpgradeHP), L, 0.0f));
            maxHp = statmath::Add(maxHp, TruncToInt(m.value * F(H)));
        } else if (m.modifyType == ModifyType::Add) {
            maxHp = statmath::Add(maxHp, TruncToInt(m.value));
        } else {
            return;
        }
        // Current hit points are refilled to the new maximum, so applying a modifier to a wounded
        // unit also heals it.
        hp.SetValue(maxHp);
    }
}

int CharacterData::GetBaseHeroHP(int forStar, int level) const {
    const float L = F(level);
    // Stars count relative to the record's own star: at that star the last term is zero, and each
    // star above it adds half of baseHP.
    return TruncToInt(
        Growth(F(baseHP), F(std::int64_t{level} * rateUpgradeHP), L, F(std::int64_t{forStar} - star)));
}

int CharacterData::GetBaseHeroDamage(int forStar, int level) const {
    const float L = F(level);
    return TruncToInt(Growth(F(baseAtk), rateUpgradeAtk * L, L, F(std::int64_t{forStar} - star)));
}

int CharacterData::GetBaseGoldUpLevel(int /*forStar*/, int level) const {
    return statmath::MulAdd(baseGoldLevelUp, level, addGoldLevelup);
}

int CharacterData::GetEnemyHpByLevel(int level) const {
    const int E = EnemySteps(level, enemyLvUpPerLevel);
    // E / 5 is an integer division, so the star part rises at every fifth step. With base 100,
    // rate 10 and E = 5 it is 2, and the result is 100 + (50 + 5) * 5 + 100 = 475.
    return TruncToInt(Growth(F(baseHP), F(std::int64_t{E} * rateUpgradeHP), F(E), F(E / 5 + 1)));
}

int CharacterData::GetEnemyDmgByLevel(int level) const {
    const int E = EnemySteps(level, enemyLvUpPerLevel);
    return TruncToInt(Growth(F(baseAtk), F(E) * rateUpgradeAtk, F(E), F(E / 5 + 1)));
}

int CharacterData::GetTotalDmgLevel() const {
    const AnimInfo* attack = GetAnimInfo(AnimID::Attack);
    return attack && !attack->animDatas.empty() ? attack->animDatas.front().dmg : 0;
}
