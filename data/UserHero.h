#pragma once
// The profile's record of one hero. Saved inside the profile as the class "UserHero" with these
// members in this order. Setters that save write the whole profile.
#include <cstdint>

#include "data/UpgradeData.h"
#include "engine/nrbf/Binding.h"
#include "framework/ItemID.h"

class UserHero {
public:
    static constexpr int StartLevel = 1;
    static constexpr int StartMaxLevel = 5;
    static constexpr int AllMaxLevel = 10;
    static constexpr int MaxLevelUpgrade = 5;

    ItemID id = ItemID::None;
    bool unlocked = false;
    std::int32_t videoUnlock = 0;
    std::int32_t level = StartLevel;
    std::int32_t curMaxLevel = StartMaxLevel;
    std::int32_t upStarCount = 0;
    std::int32_t enemyLevelUpCount = 1;

    UserHero() = default;
    // A new record: level 1, owned only for the starting heroes A and H.
    explicit UserHero(ItemID hero);

    bool Unlocked() const { return unlocked; }
    // Stores the flag; an unlock also makes this the hero in use. Announces OnUnlockHero either way.
    void SetUnlocked(bool value);
    int Level() const { return level; }
    void SetLevel(int value);  // saves, announces OnUpLevelHero
    int CurMaxLevel() const { return curMaxLevel; }
    void SetCurMaxLevel(int value);
    int UpStarCount() const { return upStarCount; }
    void SetUpStarCount(int value);
    int VideoUnlock() const { return videoUnlock; }
    void SetVideoUnlock(int value);
    int EnemyLevelUpCount() const { return enemyLevelUpCount; }
    void SetEnemyLevelUpCount(int value);

    // From the unit data (0 when the hero has none).
    int Star() const;
    int SkinIdx() const;
    int EnemyLevelUp() const;
    // Unlock when not owned; Level while below the cap; Evolve while the next level is below 10.
    UpgradeType GetUpgradeType() const;
    bool CanUpLevel() const;
    // False for every hero: no identifier is in the hero group it asks about.
    bool CanEvolve() const;

    friend bool operator==(const UserHero&, const UserHero&) = default;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record(
            "UserHero", Field("id", &UserHero::id), Field("unlocked", &UserHero::unlocked),
            Field("videoUnlock", &UserHero::videoUnlock), Field("level", &UserHero::level),
            Field("curMaxLevel", &UserHero::curMaxLevel), Field("upStarCount", &UserHero::upStarCount),
            Field("enemyLevelUpCount", &UserHero::enemyLevelUpCount));
    }
};
