#pragma once
// Character codes of UTF-8 text, as the hashing helpers count them. Bytes that are not valid UTF-8
// count as their own value, so every text has codes.
#include <cstdint>
#include <string_view>
#include <vector>

namespace text_codes {

std::vector<uint32_t> CodePoints(std::string_view text);
// UTF-16 code units: characters outside the basic plane give two.
std::vector<uint32_t> CodeUnits(std::string_view text);

}  // namespace text_codes
