#pragma once
// Bounds applied while reading a stream: every count is checked against them before anything is allocated.
#include <cstddef>
#include <cstdint>

namespace engine::nrbf {

struct Limits {
    size_t maxStreamBytes = 16u << 20;
    uint32_t maxStringBytes = 1u << 20;
    uint32_t maxObjects = 1u << 16;
    // Member values and array elements of the whole stream together (null runs included).
    uint32_t maxValues = 1u << 17;
    uint32_t maxMembers = 1024;  // per class record
    uint32_t maxRank = 32;
    // Nested inline records while parsing, nested objects while building records or JSON.
    uint32_t maxDepth = 64;
    // Values and string bytes materialised while building records: sharing by value copies objects.
    uint32_t maxDecodedValues = 1u << 20;
    size_t maxDecodedTextBytes = 16u << 20;
};

}  // namespace engine::nrbf
