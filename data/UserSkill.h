#pragma once
// The profile's record of one active skill, a row of the skill table. Saved inside the profile as
// the class "UserSkill" with these members in this order.
#include <cstdint>

#include "data/SkillTable.h"
#include "engine/nrbf/Binding.h"
#include "framework/ItemID.h"

class UserSkill {
public:
    static constexpr int MaxSkillLevel = 100;

    ItemID id = ItemID::None;
    bool unlocked = false;
    bool oneTimeUnlock = false;
    std::int32_t skillNext = 1;
    std::int32_t adsWatched = 0;
    std::int32_t currentLevel = 1;
    std::int32_t goldUpgrade = 0;

    UserSkill() = default;
    // A new record at level 1 with the row's first upgrade price.
    explicit UserSkill(ItemID skill);

    bool Unlocked() const { return unlocked; }
    // Skill_None is always unlocked. An unlock makes the skill the one in use; a lock never does.
    void SetUnlocked(bool value);
    bool OneTimeUnlock() const { return oneTimeUnlock; }
    void SetOneTimeUnlock(bool value) { oneTimeUnlock = value; }
    int AdsWatched() const { return adsWatched; }
    void SetAdsWatched(int value);
    int CurrentLevel() const { return currentLevel; }
    void SetCurrentLevel(int value);  // clamped to 0..MaxSkillLevel, saves
    int GoldUpgrade() const { return goldUpgrade; }
    void SetGoldUpgrade(int value);

    // Columns of the skill's table row; 0 without a row.
    int AdsToUnlock() const;
    int LevelToUnlock() const;
    int GetGoldInc() const;
    // At the current level: ICE grows by 5 a level, the others by 5% of the base a level.
    int GetSkillDmg() const;
    // These need the row's power text; a missing row or text that is not a whole number throws
    // std::runtime_error.
    int GetSkillPower() const;
    int GetUpgradePower() const;

    // Repair of a record read from the save file.
    void OnDeserialized();

    friend bool operator==(const UserSkill&, const UserSkill&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record(
            "UserSkill", Field("id", &UserSkill::id), Field("unlocked", &UserSkill::unlocked),
            Field("oneTimeUnlock", &UserSkill::oneTimeUnlock), Field("skillNext", &UserSkill::skillNext),
            Field("adsWatched", &UserSkill::adsWatched), Field("currentLevel", &UserSkill::currentLevel),
            Field("goldUpgrade", &UserSkill::goldUpgrade));
    }

private:
    const SkillInfo* Row() const { return SkillTable::Find(id); }
    int BasePower() const;
};
