#pragma once
// Little-endian output of the stream's primitives.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace engine::nrbf {

class ByteWriter {
public:
    void Reserve(size_t n) { bytes_.reserve(n); }
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I32(int32_t v) { Fixed(static_cast<uint32_t>(v), 4); }
    void Fixed(uint64_t v, int size);
    // A length-prefixed string: 7-bit encoded byte length, then the UTF-8 bytes.
    void String(std::string_view s);
    void Utf8Char(uint32_t codePoint);

    std::vector<uint8_t>& Bytes() { return bytes_; }

private:
    std::vector<uint8_t> bytes_;
};

}  // namespace engine::nrbf
