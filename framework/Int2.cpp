/*
 * Both functions go through decimal text, whose comma keeps (1, 23) and (12, 3) apart when hashed.
 */
#include "framework/Int2.h"

size_t int2::GetHashCode() const {
    return std::hash<std::string>{}(std::to_string(x) + "," + std::to_string(y));
}

std::string int2::ToString() const {
    return "(" + std::to_string(x) + ", " + std::to_string(y) + ")";
}
