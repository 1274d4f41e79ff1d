#pragma once
// How a C++ type declares itself as a saved .NET class: its class name, its library and its members in
// order, each with the C++ member it lives in (the member's C++ type gives its .NET type).
//
//   struct int2 {
//       int32_t x = 0;
//       int32_t y = 0;
//       static constexpr auto NrbfRecord() {
//           using engine::nrbf::Field;
//           return engine::nrbf::Record("int2", Field("x", &int2::x), Field("y", &int2::y));
//       }
//   };
//   enum class ItemID : int32_t { ... };
//   constexpr auto NrbfEnum(ItemID) { return engine::nrbf::Enum("ItemID"); }  // next to the enum (ADL)
//
// A record may also define `void OnDeserialized()`, called once its members have been read.
#include <concepts>
#include <string_view>
#include <tuple>
#include <type_traits>

#include "engine/nrbf/GameLibrary.h"

namespace engine::nrbf {

// A library other than the game's, for records that mirror someone else's classes.
struct Library {
    std::string_view name;
};

template <class C, class M>
struct FieldDef {
    using Owner = C;
    using Type = M;
    std::string_view name;
    M C::*member;
};

template <class C, class M>
constexpr FieldDef<C, M> Field(std::string_view name, M C::*member) {
    return {name, member};
}

template <class C, class... Ms>
struct RecordDef {
    std::string_view name;
    std::string_view library;
    std::tuple<FieldDef<C, Ms>...> fields;
};

// Record<C>("Name") declares a record without members.
template <class C, class... Ms>
constexpr RecordDef<C, Ms...> Record(std::string_view name, FieldDef<C, Ms>... fields) {
    return {name, kGameLibrary, {fields...}};
}

template <class C, class... Ms>
constexpr RecordDef<C, Ms...> Record(Library library, std::string_view name, FieldDef<C, Ms>... fields) {
    return {name, library.name, {fields...}};
}

struct EnumDef {
    std::string_view name;
    std::string_view library;
};

constexpr EnumDef Enum(std::string_view name) {
    return {name, kGameLibrary};
}
constexpr EnumDef Enum(Library library, std::string_view name) {
    return {name, library.name};
}

template <class T>
concept BoundRecord = std::is_class_v<T> && requires {
    T::NrbfRecord();
};

template <class T>
concept BoundEnum = std::is_enum_v<T> && requires(T e) {
    { NrbfEnum(e) } -> std::convertible_to<EnumDef>;
};

}  // namespace engine::nrbf
