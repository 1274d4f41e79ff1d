/*
 * Appends integers, strings and characters to one growing byte vector, in the layout that
 * ByteReader reads back. Nothing is flushed or sealed: Bytes() hands out the vector itself, and
 * later writes still append to it.
 */
#include "engine/nrbf/ByteWriter.h"

#include "engine/nrbf/Error.h"

namespace engine::nrbf {

void ByteWriter::Fixed(uint64_t v, int size) {
    for (int i = 0; i < size; ++i) bytes_.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

void ByteWriter::String(std::string_view s) {
    // The longest length that ByteReader::String accepts in its five-byte prefix.
    if (s.size() > 0x7fffffffu) throw WriteError("nrbf: string too long");
    auto n = static_cast<uint32_t>(s.size());
    // Low groups go first, and a set high bit means that more follow: 300 becomes AC 02, and 0
    // still writes one byte.
    while (n >= 0x80) {
        bytes_.push_back(static_cast<uint8_t>(n | 0x80));
        n >>= 7;
    }
    bytes_.push_back(static_cast<uint8_t>(n));
    bytes_.insert(bytes_.end(), s.begin(), s.end());
}

// The ranges pick the shortest form: 0x20AC lies below 0x10000 and becomes E2 82 AC.
void ByteWriter::Utf8Char(uint32_t cp) {
    if (cp < 0x80) {
        U8(static_cast<uint8_t>(cp));
    } else if (cp < 0x800) {
        U8(static_cast<uint8_t>(0xc0 | (cp >> 6)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
    } else if (cp < 0x10000) {
        U8(static_cast<uint8_t>(0xe0 | (cp >> 12)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
    } else if (cp <= 0x10ffff) {
        U8(static_cast<uint8_t>(0xf0 | (cp >> 18)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 12) & 0x3f)));
        U8(static_cast<uint8_t>(0x80 | ((cp >> 6) & 0x3f)));
        U8(static_cast<uint8_t>(0x80 | (cp & 0x3f)));
    } else {
        throw WriteError("nrbf: invalid character code point");
    }
}

}  // namespace engine::nrbf
