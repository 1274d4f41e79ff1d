#pragma once
// C++ cannot list an enumeration's values by itself: an enumeration that wants to be listed
// specialises EnumValueList next to its declaration, in declaration order.
#include <array>

template <class E>
struct EnumValueList;  // static constexpr std::array values{...};

template <class E>
concept ListedEnum = requires {
    EnumValueList<E>::values;
};
