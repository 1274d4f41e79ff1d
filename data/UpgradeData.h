#pragma once
// The upgrade table of a unit kind: per hero level what a level-up or an evolution costs and
// which stat modifiers it brings; and the requirement built from it on request.
// ("requires" is a keyword, so the lists are requires_; assets spell them "requires".)
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/ItemValue.h"
#include "framework/ItemID.h"

enum class UpgradeType : std::int32_t {
    Level = 0,
    Evolve = 1,
    Unlock = 2,
    None = 3,
};

enum class ModifyType : std::int32_t {
    Percent = 0,
    Add = 1,
    Unlock = 2,
};

struct AttributeModify {
    ItemID attribute = ItemID::None;  // HP or Damage
    ModifyType modifyType = ModifyType::Percent;
    float value = 0.0f;

    AttributeModify Clone() const { return *this; }
    friend bool operator==(const AttributeModify&, const AttributeModify&) = default;
};

struct UpgradeRequireData {
    UpgradeType type = UpgradeType::Level;
    std::vector<ItemValue> requires_;
    std::vector<AttributeModify> attributeModifys;
    friend bool operator==(const UpgradeRequireData&, const UpgradeRequireData&) = default;
};

struct UpgradeData {
    std::int32_t level = 0;
    std::vector<UpgradeRequireData> requires_;

    // First entry of that type, or null.
    const UpgradeRequireData* GetUpLevelRequireData(UpgradeType type) const;
    friend bool operator==(const UpgradeData&, const UpgradeData&) = default;
};

// What reaching a level needs; built on request, never stored.
class UpgradeRequire {
public:
    ItemID heroID = ItemID::None;
    std::int32_t level = 0;
    std::int32_t videoUnlock = 0;
    // In checking order: Gold 0, Evolve 0, PlayingLevel -1, Ads 0 to begin with.
    std::vector<std::pair<ItemID, std::int32_t>> requires_;

    UpgradeRequire(ItemID heroID_, std::int32_t level_);

    // Adds an entry at 0 for an item not yet listed.
    std::int32_t& operator[](ItemID item);
    std::int32_t operator[](ItemID item) const;

    // Whether the counts (the profile's item counts) cover every entry.
    bool IsEnough(const std::function<std::int32_t(ItemID)>& count) const;
};

// The configuration tool's table for soLanEvovle evolutions: rows at levels 5, 10, ..., 5(n + 1);
// every row a Level entry (HP +10%), every row but the last an Evolve entry (one video, Damage
// +10%). Empty for n below 0.
std::vector<UpgradeData> BuildUpgradeTable(std::int32_t soLanEvovle);

void from_json(const nlohmann::json& j, UpgradeType& v);
void from_json(const nlohmann::json& j, ModifyType& v);
void from_json(const nlohmann::json& j, AttributeModify& m);
void from_json(const nlohmann::json& j, UpgradeRequireData& d);
void from_json(const nlohmann::json& j, UpgradeData& d);
