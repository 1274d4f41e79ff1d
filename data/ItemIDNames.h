#pragma once
// Names of the item identifiers, as configuration assets, log lines and the letter test spell them.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "framework/ItemID.h"

// Every named value, in ascending order of number.
std::span<const ItemID> AllItemIDs();
// The enumeration name; a value the enumeration does not name reads as its number.
std::string ItemIDName(ItemID id);
std::optional<ItemID> ParseItemID(std::string_view name);

// Assets write identifiers by name ("Gold"), never by number: a renumbering would go unnoticed.
void from_json(const nlohmann::json& j, ItemID& id);
void to_json(nlohmann::json& j, ItemID id);
