/*
 * Keeps one skill's progress and works out its damage, power and prices from its row in the skill
 * table. The row is looked up on each call, so just the player's own state is stored. Number
 * columns fall back to 0 without a row, while the power is kept as text and throws when it cannot
 * be read. Growth is computed from the base at the current level, not added up level by level, so
 * truncation does not accumulate.
 */
#include "data/UserSkill.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "data/ItemIDNames.h"
#include "data/StatMath.h"
#include "data/User.h"

using statmath::TruncToInt;

namespace {

// base + base * rate * (L - 1), step by step in 32-bit floats as the tables were tuned.
int Grow(int base, int level) {
    // Base 100 at level 3 gives 100 + 5 * 2 = 110. Level 0, which SetCurrentLevel allows, lands
    // one step under the base, at 95.
    const float b = static_cast<float>(base);
    const float perLevel = b * 0.05f;
    const float added = perLevel * static_cast<float>(std::int64_t{level} - 1);
    return TruncToInt(b + added);
}

}  // namespace

UserSkill::UserSkill(ItemID skill) : id(skill) {
    const SkillInfo* row = Row();
    goldUpgrade = row ? row->baseUpgradeGold : 0;
}

void UserSkill::SetUnlocked(bool value) {
    if (id == ItemID::Skill_None) {
        unlocked = true;
        return;
    }
    unlocked = value;
    // Locking a skill must not make it the one in use.
    if (value) User::Instance().SetUsingSkill(id);
}

void UserSkill::SetAdsWatched(int value) {
    adsWatched = value;
    User::Instance().Save();
}

void UserSkill::SetCurrentLevel(int value) {
    currentLevel = std::clamp(value, 0, MaxSkillLevel);
    User::Instance().Save();
}

void UserSkill::SetGoldUpgrade(int value) {
    goldUpgrade = value;
    User::Instance().Save();
}

int UserSkill::AdsToUnlock() const {
    const SkillInfo* row = Row();
    return row ? row->videosToUnlock : 0;
}

int UserSkill::LevelToUnlock() const {
    const SkillInfo* row = Row();
    return row ? row->unlockLevel : 0;
}

int UserSkill::GetGoldInc() const {
    const SkillInfo* row = Row();
    // A fifth of the first price, fraction dropped: 33 gives 6.
    return row ? TruncToInt(static_cast<float>(row->baseUpgradeGold) * 0.2f) : 0;
}

int UserSkill::GetSkillDmg() const {
    const SkillInfo* row = Row();
    const int base = row ? row->baseDamage : 0;
    // ICE adds a flat amount: base 20 at level 4 gives 20 + 5 * 3 = 35.
    if (id == ItemID::ICE) return statmath::MulAdd(base, 5, statmath::Add(currentLevel, -1));
    return Grow(base, currentLevel);
}

int UserSkill::BasePower() const {
    const SkillInfo* row = Row();
    if (!row) throw std::runtime_error("no skill table row for " + ItemIDName(id));
    std::string_view text = row->basePower;
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts neither spaces nor a leading plus, so both are stripped first: " +25
    // " reads as 25.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses text that merely starts with a number, such as "12.5".
    if (text.empty() || ec != std::errc() || end != text.data() + text.size())
        throw std::runtime_error("the power of " + ItemIDName(id) + " is not a whole number: '" +
                                 std::string(row->basePower) + "'");
    return value;
}

int UserSkill::GetSkillPower() const {
    return Grow(BasePower(), currentLevel);
}

int UserSkill::GetUpgradePower() const {
    // Truncated by itself, so it can differ from the real gain: base 30 shows 1, yet GetSkillPower
    // goes 30, 31, 33 over levels 1 to 3.
    return TruncToInt(static_cast<float>(BasePower()) * 0.05f);
}

void UserSkill::OnDeserialized() {
    // Zero is treated as unset, so a level or price saved as 0 does not survive loading.
    if (currentLevel == 0) currentLevel = 1;
    if (goldUpgrade == 0) {
        const SkillInfo* row = Row();
        goldUpgrade = row ? row->baseUpgradeGold : 0;
    }
}
