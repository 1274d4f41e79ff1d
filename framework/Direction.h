#pragma once
// Facings and hit sides of units.
#include "framework/EnumValues.h"

enum class Direction : int {
    Len = 0,    // up
    Xuong = 1,  // down
    Left = 2,
    Right = 3,
    Both = 4,
};

template <>
struct EnumValueList<Direction> {
    static constexpr std::array values{Direction::Len, Direction::Xuong, Direction::Left, Direction::Right,
                                       Direction::Both};
};

class DirectionUtil {
public:
    // Left for Right; Right for every other value.
    static Direction Opposite(Direction direction) {
        return direction == Direction::Right ? Direction::Left : Direction::Right;
    }
};
