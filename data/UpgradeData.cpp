/*
 * Reads upgrade rows from JSON, generates a regular table of them and checks item counts against a
 * requirement. The from_json functions nest: a row reads its entries, an entry its costs and
 * modifiers, and a modifier its enumeration names. Requirement lists are searched from the front,
 * so the first match wins.
 */
#include "data/UpgradeData.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "data/EnumNames.h"
#include "data/ItemIDNames.h"

namespace {

constexpr std::array kUpgradeTypes = std::to_array<EnumName<UpgradeType>>({
    {UpgradeType::Level, "Level"},
    {UpgradeType::Evolve, "Evolve"},
    {UpgradeType::Unlock, "Unlock"},
    {UpgradeType::None, "None"},
});

constexpr std::array kModifyTypes = std::to_array<EnumName<ModifyType>>({
    {ModifyType::Percent, "Percent"},
    {ModifyType::Add, "Add"},
    {ModifyType::Unlock, "Unlock"},
});

// The table stops growing at a level no hero reaches; an absurd count is an authoring slip.
constexpr std::int32_t kMaxEvolutions = 1000;

}  // namespace

// The pointer leads into requires_ and is lost when that list changes.
const UpgradeRequireData* UpgradeData::GetUpLevelRequireData(UpgradeType type) const {
    for (const auto& r : requires_)
        if (r.type == type) return &r;
    return nullptr;
}

// A PlayingLevel of -1 is met by a count of 0, as are the other starting amounts.
UpgradeRequire::UpgradeRequire(ItemID heroID_, std::int32_t level_)
    : heroID(heroID_),
      level(level_),
      requires_{{ItemID::Gold, 0}, {ItemID::Evolve, 0}, {ItemID::PlayingLevel, -1}, {ItemID::Ads, 0}} {}

std::int32_t& UpgradeRequire::operator[](ItemID item) {
    for (auto& [id, amount] : requires_)
        if (id == item) return amount;
    // Growing the vector may move its entries, so a reference from an earlier call must not be
    // kept across this one.
    requires_.emplace_back(item, 0);
    return requires_.back().second;
}

std::int32_t UpgradeRequire::operator[](ItemID item) const {
    for (const auto& [id, amount] : requires_)
        if (id == item) return amount;
    return 0;
}

bool UpgradeRequire::IsEnough(const std::function<std::int32_t(ItemID)>& count) const {
    // Asks for counts in list order and stops at the first one that falls short; equal counts
    // pass.
    for (const auto& [id, amount] : requires_)
        if (count(id) < amount) return false;
    return true;
}

std::vector<UpgradeData> BuildUpgradeTable(std::int32_t soLanEvovle) {
    std::vector<UpgradeData> table;
    const std::int32_t n = std::min(soLanEvovle, kMaxEvolutions);
    // The bound is inclusive: n = 2 gives levels 5, 10 and 15, with Evolve on the first two. At
    // the cap of 1000 there are 1001 rows, the last at level 5005.
    for (std::int32_t i = 0; i <= n; ++i) {
        UpgradeData row;
        row.level = 5 * (i + 1);
        row.requires_.push_back({UpgradeType::Level, {}, {{ItemID::HP, ModifyType::Percent, 0.1f}}});
        // Without this entry on the last row, GetUpLevelRequireData returns null for Evolve there.
        if (i < n)
            row.requires_.push_back({UpgradeType::Evolve,
                                     {ItemValue(ItemID::Ads, 1)},
                                     {{ItemID::Damage, ModifyType::Percent, 0.1f}}});
        table.push_back(std::move(row));
    }
    return table;
}

void from_json(const nlohmann::json& j, UpgradeType& v) {
    v = ReadEnumName(j, kUpgradeTypes, "UpgradeType");
}

void from_json(const nlohmann::json& j, ModifyType& v) {
    v = ReadEnumName(j, kModifyTypes, "ModifyType");
}

void from_json(const nlohmann::json& j, AttributeModify& m) {
    engine::ReadField(j, "attribute", m.attribute);
    engine::ReadField(j, "modifyType", m.modifyType);
    engine::ReadField(j, "value", m.value);
}

void from_json(const nlohmann::json& j, UpgradeRequireData& d) {
    engine::ReadField(j, "type", d.type);
    // Optional because an entry may cost nothing, like the Level entries of BuildUpgradeTable.
    engine::ReadOptionalField(j, "requires", d.requires_);
    engine::ReadOptionalField(j, "attributeModifys", d.attributeModifys);
}

void from_json(const nlohmann::json& j, UpgradeData& d) {
    engine::ReadField(j, "level", d.level);
    engine::ReadField(j, "requires", d.requires_);
}
