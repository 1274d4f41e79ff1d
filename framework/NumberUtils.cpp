#include "framework/NumberUtils.h"

namespace {

// Whole integer arithmetic keeps the half-away-from-zero rounding exact at every boundary.
// magnitude / 10^(unitDigits - decimals), rounded, then written with at most `decimals` digits.
std::string Scaled(bool negative, uint64_t magnitude, uint64_t step, int decimals, char suffix) {
    const uint64_t units = (magnitude + step / 2) / step;
    uint64_t divisor = 1;
    for (int i = 0; i < decimals; ++i) divisor *= 10;
    std::string text = std::to_string(units / divisor);
    std::string fraction = std::to_string(units % divisor);
    fraction.insert(0, static_cast<size_t>(decimals) - fraction.size(), '0');
    while (!fraction.empty() && fraction.back() == '0') fraction.pop_back();
    if (!fraction.empty()) text += "." + fraction;
    return (negative ? "-" : "") + text + suffix;
}

}  // namespace

std::string NumberUtils::ToKMB(int64_t num) {
    const bool negative = num < 0;
    // Through unsigned so the most negative value has a magnitude too.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    if (magnitude <= 99'999) return std::to_string(num);
    if (magnitude <= 999'999) return Scaled(negative, magnitude, 100, 1, 'K');
    if (magnitude <= 999'999'999) return Scaled(negative, magnitude, 10'000, 2, 'M');
    return Scaled(negative, magnitude, 1'000'000, 3, 'B');
}

int64_t NumberUtils::Rounding(int value) {
    const int64_t num = value;
    const int64_t magnitude = num < 0 ? -num : num;
    if (magnitude <= 9'999) return num;
    const int64_t step = magnitude <= 99'999 ? 10'000 : magnitude <= 999'999 ? 100'000 : 1'000'000;
    // Ceiling division that also holds for negative values (C++ division truncates towards zero).
    const int64_t quotient = num / step + ((num % step > 0) ? 1 : 0);
    return quotient * step;
}
