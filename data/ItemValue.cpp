/*
 * Fills both item-and-amount structs from JSON objects with the keys "item" and "value"; the two
 * readers differ only in the amount's type.
 */
#include "data/ItemValue.h"

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/Resources.h"

void from_json(const nlohmann::json& j, ItemValue& v) {
    engine::ReadField(j, "item", v.item);
    engine::ReadField(j, "value", v.value);
}

void from_json(const nlohmann::json& j, ItemValueFloat& v) {
    engine::ReadField(j, "item", v.item);
    engine::ReadField(j, "value", v.value);
}
