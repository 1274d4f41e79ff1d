#include "data/CharacterData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ItemIDNames.h"
#include "data/ItemType.h"
#include "data/ProfileLevel.h"
#include "data/StatMath.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

using engine::ReadField;
using engine::ReadOptionalField;

namespace {

struct SideStats {
    int hp;
    int dmg;
};

int EnemyHp(int baseHP) {
    return statmath::TruncToInt(static_cast<float>(baseHP) * 1.5f);
}

// A ranged hero on the enemy side fights like the melee hero at its place in the merge orders.
SideStats RangedEnemyStats(const CharacterData& self) {
    const auto& registry = CharacterDataManager::Instance();
    const auto& ranges = registry.rangesMergerOrder;
    const auto it =
        std::find_if(ranges.begin(), ranges.end(), [&](const auto& d) { return d.id == self.id; });
    const auto pos = static_cast<size_t>(it - ranges.begin());
    if (it != ranges.end() && pos < registry.meelesMergerOrder.size()) {
        const CharacterData& melee = registry.meelesMergerOrder[pos];
        return {EnemyHp(melee.baseHP), melee.baseAtk};
    }
    // Without a melee counterpart the kind keeps its own stats, strengthened as enemy melee are.
    engine::Debug::LogWarning("No melee counterpart for enemy " + ItemIDName(self.id));
    return {EnemyHp(self.baseHP), self.baseAtk};
}

const CharacterData* BossModel(int level) {
    size_t count = 4;  // levels without a bonus line-up
    for (const auto& [lv, ids] : GridCreator::Instance().listPlayerQuanID) {
        if (lv == level) {
            count = ids.size();
            break;
        }
    }
    for (const auto& d : CharacterDataManager::Instance().rangesMergerOrder)
        if (d.mergeOrder >= 0 && static_cast<size_t>(d.mergeOrder) + 2 == count) return &d;
    return nullptr;
}

}  // namespace

std::unique_ptr<CharacterData> CharacterData::CreateInstance(CharacterSide side, int forStar) const {
    auto copy = std::make_unique<CharacterData>(*this);
    copy->star = forStar;
    copy->animInfos.clear();
    copy->animInfos.reserve(animInfos.size());
    for (const auto& info : animInfos) copy->animInfos.push_back(info.Clone());

    const int offset = forStar - star;
    for (auto& info : copy->animInfos) {
        std::erase_if(info.animDatas, [offset](const AnimData& d) { return !d.ExistsFor(offset); });
        for (auto& d : info.animDatas) {
            std::erase_if(d.effects, [offset](const AnimEffect& e) { return !e.ExistsFor(offset); });
            d.id = info.id;
        }
    }

    SideStats stats{baseHP, baseAtk};
    if (side == CharacterSide::Enemy && ItemType::IsRange(id)) {
        stats = RangedEnemyStats(*this);
    } else if (side == CharacterSide::Enemy && ItemType::IsMeele(id)) {
        stats = {EnemyHp(baseHP), baseAtk};
    } else if (ItemType::IsBoss(id)) {
        const int level = ProfileLevel::Current();
        stats = {GetBossHp(level), GetBossDmg(level)};
    }
    copy->hp.SetValue(stats.hp);
    for (auto& info : copy->animInfos)
        for (auto& d : info.animDatas) d.dmg = stats.dmg;
    return copy;
}

const AnimInfo* CharacterData::GetAnimInfo(AnimID animID) const {
    for (const auto& info : animInfos)
        if (info.id == animID) return &info;
    const std::string name = AnimIDName(animID);
    engine::Debug::LogError("Miss anim " + name + " in " + name);
    return nullptr;
}

AnimInfo* CharacterData::GetAnimInfo(AnimID animID) {
    return const_cast<AnimInfo*>(static_cast<const CharacterData&>(*this).GetAnimInfo(animID));
}

int CharacterData::GetBossHp(int level) const {
    const CharacterData* model = BossModel(level);
    return model ? model->baseHP : 1;
}

int CharacterData::GetBossDmg(int level) const {
    const CharacterData* model = BossModel(level);
    return model ? model->baseAtk : 1;
}

void from_json(const nlohmann::json& j, CharacterData& d) {
    ReadField(j, "id", d.id);
    ReadOptionalField(j, "bulletID", d.bulletID);
    ReadOptionalField(j, "ultimateBullet", d.ultimateBullet);
    ReadOptionalField(j, "bulletDestroy", d.bulletDestroy);
    ReadOptionalField(j, "tu_skill_fx", d.tu_skill_fx);
    ReadField(j, "characterName", d.characterName);
    ReadField(j, "star", d.star);
    ReadField(j, "mergeOrder", d.mergeOrder);
    float speed = 0.0f;
    ReadField(j, "moveSpeed", speed);
    d.moveSpeed.SetValue(speed);
    ReadOptionalField(j, "description", d.description);
    ReadField(j, "baseHP", d.baseHP);
    ReadField(j, "rateUpgradeHP", d.rateUpgradeHP);
    ReadField(j, "baseAtk", d.baseAtk);
    ReadField(j, "rateUpgradeAtk", d.rateUpgradeAtk);
    int hp = d.baseHP;
    ReadOptionalField(j, "hp", hp);
    d.hp.SetValue(hp);
    d.maxHp = d.baseHP;
    ReadOptionalField(j, "maxHp", d.maxHp);
    ReadOptionalField(j, "enemyLvUpPerLevel", d.enemyLvUpPerLevel);
    ReadField(j, "spineData", d.spineData);
    ReadOptionalField(j, "uiSpineData", d.uiSpineData);
    ReadField(j, "animInfos", d.animInfos);
    ReadOptionalField(j, "soLanEvovle", d.soLanEvovle);
    ReadOptionalField(j, "level_unlock_require", d.level_unlock_require);
    ReadOptionalField(j, "videoUnlock", d.videoUnlock);
    ReadOptionalField(j, "baseGoldLevelUp", d.baseGoldLevelUp);
    ReadOptionalField(j, "addGoldLevelup", d.addGoldLevelup);
    ReadOptionalField(j, "upgradeDatas", d.upgradeDatas);
}
