/*
 * Pairs an item identifier with a whole or a fractional amount, as plain values that can be
 * copied, compared and read from JSON. A default-built pair is None with amount 0.
 */
#pragma once
// An item with an amount: default profile items, prices, rewards and upgrade requirements.
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "framework/ItemID.h"

struct ItemValue {
    ItemID item = ItemID::None;
    std::int32_t value = 0;

    // Declared because the other constructor suppresses the implicit one, and list reading in
    // nlohmann builds an empty element before filling it.
    ItemValue() = default;
    ItemValue(ItemID item_, std::int32_t value_) : item(item_), value(value_) {}
    ItemValue Clone() const { return ItemValue(item, value); }
    friend bool operator==(const ItemValue&, const ItemValue&) = default;
};

struct ItemValueFloat {
    ItemID item = ItemID::None;
    float value = 0.0f;

    ItemValueFloat() = default;
    ItemValueFloat(ItemID item_, float value_) : item(item_), value(value_) {}
    ItemValueFloat Clone() const { return ItemValueFloat(item, value); }
    // Compares the floats exactly, so amounts that differ by rounding are unequal.
    friend bool operator==(const ItemValueFloat&, const ItemValueFloat&) = default;
};

// { "item": "Gold", "value": 512 }
void from_json(const nlohmann::json& j, ItemValue& v);
void from_json(const nlohmann::json& j, ItemValueFloat& v);
