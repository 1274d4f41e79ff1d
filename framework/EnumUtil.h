/*
 * Copies an enumeration's EnumValueList into a vector, from which Max picks the largest.
 */
#pragma once
// Values of a listed enumeration (see EnumValues.h) in declaration order.
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "framework/EnumValues.h"

class EnumUtil {
public:
    template <class T>
    static std::vector<T> GetEnumValues() {
        if constexpr (std::is_enum_v<T>) {
            static_assert(ListedEnum<T>, "specialise EnumValueList for this enumeration");
            const auto& values = EnumValueList<T>::values;
            return std::vector<T>(values.begin(), values.end());
        } else {
            // A type that is no enumeration still compiles and fails only when called.
            throw std::invalid_argument("T must be of type System.Enum");
        }
    }

    // The largest value.
    template <class T>
    static T Max() {
        const std::vector<T> values = GetEnumValues<T>();
        // max_element returns end() for an empty list, which must not be dereferenced.
        if (values.empty()) return T{};
        return *std::max_element(values.begin(), values.end());
    }
};
