#pragma once
// The short number format of every gold, price and reward label.
#include <cstdint>
#include <string>

class NumberUtils {
public:
    // Plain digits up to 99,999; then K with one decimal, M with two, B with three. Rounding is
    // half away from zero, trailing zero decimals are dropped: 123456 "123.5K", 1234567 "1.23M".
    static std::string ToKMB(int64_t num);
    // Up to 9,999 unchanged; else rounded up (towards positive infinity) to a multiple of 10,000,
    // 100,000 or 1,000,000 by magnitude. A 64-bit result, so rounding up near the int limit cannot wrap.
    static int64_t Rounding(int num);
};
