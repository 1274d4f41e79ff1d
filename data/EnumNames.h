#pragma once
// Name tables of the game's enumerations: configuration assets spell values by name, and an
// unknown name must fail loudly instead of reading as some default value.
#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"

template <class E>
struct EnumName {
    E value;
    std::string_view name;
};

template <class E, std::size_t N>
constexpr std::optional<std::string_view> FindEnumName(const std::array<EnumName<E>, N>& table, E value) {
    for (const auto& e : table)
        if (e.value == value) return e.name;
    return std::nullopt;
}

template <class E, std::size_t N>
constexpr std::optional<E> FindEnumValue(const std::array<EnumName<E>, N>& table, std::string_view name) {
    for (const auto& e : table)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// The value named by the JSON string j; a FieldError (which the loader prefixes with the field)
// for anything else.
template <class E, std::size_t N>
E ReadEnumName(const nlohmann::json& j, const std::array<EnumName<E>, N>& table, std::string_view type) {
    if (!j.is_string())
        throw engine::FieldError("", "expected a name of " + std::string(type) + ", found " + j.type_name());
    const auto& text = j.get_ref<const std::string&>();
    if (auto v = FindEnumValue(table, text)) return *v;
    throw engine::FieldError("", "unknown " + std::string(type) + " '" + text + "'");
}
