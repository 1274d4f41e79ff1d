#pragma once
// A board coordinate: x the column, y the row. Stored in the profile's save file, so the class
// name and its members x, y (in this order) are part of the save format.
#include <cstddef>
#include <functional>
#include <string>

#include "engine/nrbf/Binding.h"

class int2 {
public:
    int x = 0;
    int y = 0;

    int2() = default;
    int2(int x_, int y_) : x(x_), y(y_) {}

    int2 Clone() const { return int2(x, y); }

    // Absent values compare through std::optional<int2>: two absent are equal, one absent is not.
    friend bool operator==(const int2& a, const int2& b) { return a.x == b.x && a.y == b.y; }

    // The hash of the text "x,y", so equal coordinates hash alike.
    size_t GetHashCode() const;
    // "(x, y)"
    std::string ToString() const;

    static constexpr auto NrbfRecord() {
        using engine::nrbf::Field;
        return engine::nrbf::Record("int2", Field("x", &int2::x), Field("y", &int2::y));
    }
};

template <>
struct std::hash<int2> {
    size_t operator()(const int2& value) const { return value.GetHashCode(); }
};
