#pragma once
// Stat arithmetic: 32-bit float formulas truncated toward zero, and integer sums, that saturate
// instead of overflowing, so a wild configured value never reaches undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace statmath {

inline std::int32_t TruncToInt(float f) {
    if (std::isnan(f)) return 0;
    if (f >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
    if (f < -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(f);
}

inline std::int32_t Clamp32(std::int64_t v) {
    if (v > std::numeric_limits<std::int32_t>::max()) return std::numeric_limits<std::int32_t>::max();
    if (v < std::numeric_limits<std::int32_t>::min()) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(v);
}

inline std::int32_t Add(std::int32_t a, std::int32_t b) {
    return Clamp32(std::int64_t{a} + b);
}

inline std::int32_t MulAdd(std::int32_t base, std::int32_t k, std::int32_t step) {
    return Clamp32(std::int64_t{base} + std::int64_t{k} * step);
}

}  // namespace statmath
