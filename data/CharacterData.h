#pragma once
// The configuration record of one unit kind (hero, enemy or boss). Records are shared, read-only
// templates; a unit fights with its own copy from CreateInstance, whose hit points, damage and
// variants are fixed for its side and star.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/AnimData.h"
#include "data/AnimTypes.h"
#include "data/SpineData.h"
#include "data/UpgradeData.h"
#include "engine/core/Observable.h"
#include "framework/CharacterSide.h"
#include "framework/ItemID.h"

class CharacterData {
public:
    ItemID id = ItemID::None;
    ItemID bulletID = ItemID::None;        // projectile of the unit's shots
    ItemID ultimateBullet = ItemID::None;  // projectile of its ultimate
    ItemID bulletDestroy = ItemID::None;   // effect where its projectiles hit
    ItemID tu_skill_fx = ItemID::None;     // swing effect, or None
    std::string characterName;
    std::int32_t star = 0;
    std::int32_t mergeOrder = 0;  // index in its line of the registry
    engine::ObservableInt hp;     // in a unit's copy, its own current hit points
    std::int32_t maxHp = 0;
    engine::ObservableFloat moveSpeed;
    std::string description;
    std::int32_t baseHP = 0;
    std::int32_t rateUpgradeHP = 0;
    std::int32_t baseAtk = 0;
    float rateUpgradeAtk = 0.0f;
    std::int32_t enemyLvUpPerLevel = 3;
    SpineData spineData;    // on the board
    SpineData uiSpineData;  // in screens and popups
    std::vector<AnimInfo> animInfos;
    std::int32_t soLanEvovle = 0;
    std::int32_t level_unlock_require = 0;
    std::int32_t videoUnlock = 0;
    std::int32_t baseGoldLevelUp = 1000;
    std::int32_t addGoldLevelup = 0;
    std::vector<UpgradeData> upgradeDatas;

    // A unit's own copy: fresh hit points and speed, cloned variants (and their effects) kept for
    // the star offset, and the hit points and damage of its side.
    std::unique_ptr<CharacterData> CreateInstance(CharacterSide side, int forStar) const;

    // First group of that kind; null with the error line "Miss anim <kind> in <kind>".
    const AnimInfo* GetAnimInfo(AnimID animID) const;
    AnimInfo* GetAnimInfo(AnimID animID);
    const BoneData* GetBoneData(BoneID boneID) const { return spineData.GetBoneData(boneID); }

    // Boss stats for a level index: those of the ranged hero whose merge order is two below the
    // size of the level's player line-up (4 without a line-up); 1 when no hero matches.
    int GetBossHp(int level) const;
    int GetBossDmg(int level) const;

    // Upgrades and stat formulas.
    UpgradeRequire GetUpgradeRequire(int level, UpgradeType type) const;
    const UpgradeData* GetUpgradeData(int level) const;
    const UpgradeRequireData* GetUpgradeRequireData(int level, UpgradeType type) const;
    int LevelUnlockHero() const { return level_unlock_require; }
    // Change this record: only ever called on a unit's copy (the registry hands out const templates).
    void ApplyAttributeModifys(int level, int maxLevel);
    void ApplyAttributeModify(const AttributeModify& m, int level);
    int GetBaseHeroHP(int forStar, int level) const;
    int GetBaseHeroDamage(int forStar, int level) const;
    int GetBaseGoldUpLevel(int forStar, int level) const;
    int GetEnemyHpByLevel(int level) const;
    int GetEnemyDmgByLevel(int level) const;
    // Damage of the first Attack variant; 0 without one.
    int GetTotalDmgLevel() const;
};

// Required: id, characterName, star, mergeOrder, moveSpeed, baseHP, rateUpgradeHP, baseAtk,
// rateUpgradeAtk, spineData, animInfos. hp and maxHp default to baseHP.
void from_json(const nlohmann::json& j, CharacterData& d);
