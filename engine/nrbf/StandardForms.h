#pragma once
// Names and sizes of the .NET standard library forms as mono's BinaryFormatter writes them.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine::nrbf {

inline constexpr std::string_view kSystemLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";

inline constexpr std::string_view kListName = "System.Collections.Generic.List`1";
inline constexpr std::string_view kDictionaryName = "System.Collections.Generic.Dictionary`2";
inline constexpr std::string_view kKeyValuePairName = "System.Collections.Generic.KeyValuePair`2";
inline constexpr std::string_view kValueTupleName = "System.ValueTuple`2";
inline constexpr std::string_view kEnumComparerName = "System.Collections.Generic.EnumEqualityComparer`1";
inline constexpr std::string_view kGenericComparerName =
    "System.Collections.Generic.GenericEqualityComparer`1";
inline constexpr std::string_view kObjectComparerName = "System.Collections.Generic.ObjectEqualityComparer`1";

// "name, library": the assembly-qualified form used for generic arguments; an empty library is mscorlib.
std::string QualifiedName(std::string_view name, std::string_view library);
// "List`1[[arg1],[arg2]]" from assembly-qualified argument names.
std::string GenericName(std::string_view generic, std::initializer_list<std::string_view> qualifiedArgs);

// Capacity of a List<T> filled by Add from empty: 0, then 4, doubling.
int32_t ListCapacity(size_t count);
// Bucket count of a Dictionary<K,V> filled by Add from empty (the runtime's prime growth).
int32_t DictionaryHashSize(size_t count);

}  // namespace engine::nrbf
