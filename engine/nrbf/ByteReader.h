#pragma once
// A bounds-checked little-endian cursor over the bytes of a stream; running past the end is a ReadError.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine::nrbf {

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    uint8_t U8();
    int16_t I16();
    int32_t I32();
    uint64_t U64();
    // Reads `size` (1, 2, 4 or 8) bytes as an unsigned little-endian number.
    uint64_t Fixed(int size);
    // A length-prefixed UTF-8 string (7-bit encoded length), at most maxBytes long.
    std::string String(uint32_t maxBytes);
    // A String that must be well-formed UTF-8: class, member and library names, which .NET matches
    // against its types after decoding.
    std::string Name(uint32_t maxBytes);
    // One UTF-8 encoded character, returned as its code point.
    uint32_t Utf8Char();

    size_t Offset() const { return pos_; }
    size_t Remaining() const { return bytes_.size() - pos_; }
    bool AtEnd() const { return pos_ == bytes_.size(); }

    // Throws a ReadError that names the current offset.
    [[noreturn]] void Fail(const std::string& what) const;

private:
    void Need(size_t n) const;

    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

}  // namespace engine::nrbf
