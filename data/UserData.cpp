/*
 * Fills a new profile and brings an older saved one up to date with the current heroes and skills.
 * Heroes come from the registry's merge orders and skills from SkillTable, so both must be filled
 * before either path runs. Lookups scan the vectors and return pointers into them, which may
 * dangle once a record is added.
 */
#include "data/UserData.h"

#include <algorithm>

#include "data/CharacterDataManager.h"
#include "data/ItemType.h"
#include "data/SkillTable.h"
#include "data/User.h"
#include "engine/core/Log.h"
#include "services/AdLocation.h"

std::vector<ItemID> UserData::MergeOrderHeroIDs() {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    std::vector<ItemID> ids;
    ids.reserve(registry.meelesMergerOrder.size() + registry.rangesMergerOrder.size());
    for (const CharacterData& d : registry.meelesMergerOrder) ids.push_back(d.id);
    for (const CharacterData& d : registry.rangesMergerOrder) ids.push_back(d.id);
    return ids;
}

void UserData::Init() {
    items.clear();
    heroes.clear();
    deadHeroID.clear();
    deadHeroPos.clear();
    listDeadHero.clear();
    heroIDs = MergeOrderHeroIDs();
    for (ItemID id : heroIDs) heroes.emplace_back(id);
    skills.clear();
    for (const SkillInfo& row : SkillTable::dictSkillsInfo) skills.emplace_back(row.skill);
    _usingSkill = ItemID::Skill_None;
    usingHero = ItemType::defaultHero;
    completedTutID.clear();
    map = 0;
    tutCompleted = false;
    winCountMap.clear();
    sessionCount = -1;
    doiHinh = DoiHinh();
    for (const auto& [id, cell] : {std::pair{ItemID::H, int2(4, 0)}, std::pair{ItemID::A, int2(2, 2)},
                                   std::pair{ItemID::H, int2(0, 0)}}) {
        // The two lists run in parallel: a unit and its cell share an index, so both are pushed
        // together.
        doiHinh.quanIDs.push_back(id);
        doiHinh.quanSlots.push_back(cell);
    }
    engine::Debug::Log(doiHinh.ToString());
    // Comes last because it saves the record, which is complete by now. The items were cleared, so
    // the count goes from 0 to 512, and the None location keeps it out of analytics.
    User::Instance()(ItemID::Gold, AdLocation::None) += 512;
}

void UserData::OnDeserialized() {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    // Gathered first with a duplicate check, so a hero in both merge orders is added once. New
    // records go to the end and the saved ones keep their positions.
    std::vector<ItemID> missing;
    for (const auto* line : {&registry.meelesMergerOrder, &registry.rangesMergerOrder})
        for (const CharacterData& d : *line)
            if (!GetHero(d.id) && std::find(missing.begin(), missing.end(), d.id) == missing.end())
                missing.push_back(d.id);
    for (ItemID id : missing) heroes.emplace_back(id);
    // Each skill is appended at once, so GetSkill finds it if the table repeats a row.
    for (const SkillInfo& row : SkillTable::dictSkillsInfo)
        if (!GetSkill(row.skill)) skills.emplace_back(row.skill);
}

UserHero* UserData::GetHero(ItemID id) {
    for (UserHero& h : heroes)
        if (h.id == id) return &h;
    return nullptr;
}

const UserHero* UserData::GetHero(ItemID id) const {
    // The other overload only searches, so dropping const here changes nothing, and the result is
    // const again.
    return const_cast<UserData*>(this)->GetHero(id);
}

UserSkill* UserData::GetSkill(ItemID id) {
    for (UserSkill& s : skills)
        if (s.id == id) return &s;
    return nullptr;
}

const UserSkill* UserData::GetSkill(ItemID id) const {
    return const_cast<UserData*>(this)->GetSkill(id);
}
