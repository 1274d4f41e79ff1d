/*
 * Turns raw bytes into integers, strings and characters by moving one cursor, pos_, forward
 * through a span. Reads check the remaining length through Need before they touch the bytes, so a
 * short stream ends in a ReadError. Integers wider than a byte go through Fixed, and strings take
 * their length from a 7-bit prefix, with a UTF-8 check added for names. The span is a view, not a
 * copy, so the bytes must outlive the reader.
 */
#include "engine/nrbf/ByteReader.h"

#include <cstring>
#include <string_view>

#include "engine/nrbf/Error.h"

namespace engine::nrbf {

void ByteReader::Fail(const std::string& what) const {
    throw ReadError("nrbf: " + what + " at byte " + std::to_string(pos_));
}

void ByteReader::Need(size_t n) const {
    if (Remaining() < n) Fail("end of stream (needs " + std::to_string(n) + " more bytes)");
}

uint8_t ByteReader::U8() {
    Need(1);
    return bytes_[pos_++];
}

// The bytes 34 12 (hex) with size 2 give 0x1234. The cursor moves once, after the length check, so
// a failed read leaves it at the start of the number.
uint64_t ByteReader::Fixed(int size) {
    Need(static_cast<size_t>(size));
    uint64_t v = 0;
    for (int i = 0; i < size; ++i) v |= uint64_t{bytes_[pos_ + static_cast<size_t>(i)]} << (8 * i);
    pos_ += static_cast<size_t>(size);
    return v;
}

int16_t ByteReader::I16() {
    return static_cast<int16_t>(Fixed(2));
}
int32_t ByteReader::I32() {
    return static_cast<int32_t>(Fixed(4));
}
uint64_t ByteReader::U64() {
    return Fixed(8);
}

std::string ByteReader::String(uint32_t maxBytes) {
    // 7 bits per byte, low bits first, at most 5 bytes and at most 2^31 - 1.
    uint32_t length = 0;
    for (int i = 0;; ++i) {
        const uint8_t b = U8();
        // The fifth byte supplies bits 28 to 30, so 0x07 is its largest value. The same test
        // refuses a continuation bit there, which is what ends this otherwise open loop.
        if (i == 4 && b > 0x07) Fail("string length prefix out of range");
        length |= uint32_t{b & 0x7fu} << (7 * i);
        if (!(b & 0x80)) break;
    }
    // The limit is tested before the string is built, so a huge prefix is refused before memory is
    // taken for it.
    if (length > maxBytes) Fail("string of " + std::to_string(length) + " bytes exceeds the limit");
    Need(length);
    std::string s(reinterpret_cast<const char*>(bytes_.data() + pos_), length);
    pos_ += length;
    return s;
}

namespace {

// Shortest forms only, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
    size_t i = 0;
    // Names are nearly always ASCII: eight bytes at a time while no high bit shows.
    for (uint64_t word = 0; i + 8 <= s.size(); i += 8) {
        std::memcpy(&word, s.data() + i, 8);
        // All bytes before i are ASCII at this point, so the byte-wise loop below starts on a
        // character boundary.
        if (word & 0x8080808080808080ull) break;
    }
    while (i < s.size()) {
        const auto lead = static_cast<uint8_t>(s[i]);
        if (lead < 0x80) {
            ++i;
            continue;
        }
        size_t extra = 0;
        uint32_t cp = 0;
        // 0xc0 and 0xc1 could only begin overlong forms of ASCII, so two-byte leads start at 0xc2
        // and need no range check later.
        if (lead >= 0xc2 && lead <= 0xdf) {
            extra = 1;
            cp = lead & 0x1fu;
        } else if (lead >= 0xe0 && lead <= 0xef) {
            extra = 2;
            cp = lead & 0x0fu;
        } else if (lead >= 0xf0 && lead <= 0xf4) {
            extra = 3;
            cp = lead & 0x07u;
        } else {
            return false;
        }
        // The lead counts too: a three-byte form (extra 2) with 2 bytes left fails, as 2 <= 2.
        if (s.size() - i <= extra) return false;
        for (size_t k = 1; k <= extra; ++k) {
            const auto b = static_cast<uint8_t>(s[i + k]);
            if ((b & 0xc0) != 0x80) return false;
            cp = (cp << 6) | (b & 0x3fu);
        }
        if ((extra == 2 && (cp < 0x800 || (cp >= 0xd800 && cp <= 0xdfff))) ||
            (extra == 3 && (cp < 0x10000 || cp > 0x10ffff)))
            return false;
        i += extra + 1;
    }
    return true;
}

}  // namespace

std::string ByteReader::Name(uint32_t maxBytes) {
    const size_t at = pos_;
    std::string s = String(maxBytes);
    if (!IsUtf8(s)) {
        // Steps back to the length prefix so that the error names where the name starts, not where
        // it ends.
        pos_ = at;
        Fail("name is not valid UTF-8");
    }
    return s;
}

uint32_t ByteReader::Utf8Char() {
    const uint8_t lead = U8();
    int extra = 0;
    uint32_t cp = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xe0) == 0xc0) {
        extra = 1;
        cp = lead & 0x1fu;
    } else if ((lead & 0xf0) == 0xe0) {
        extra = 2;
        cp = lead & 0x0fu;
    } else if ((lead & 0xf8) == 0xf0) {
        extra = 3;
        cp = lead & 0x07u;
    } else {
        Fail("invalid UTF-8 character");
    }
    // For E2 82 AC the lead gives 2, then 0x82 makes it 0x82 and 0xAC makes it 0x20AC.
    for (int i = 0; i < extra; ++i) {
        const uint8_t b = U8();
        if ((b & 0xc0) != 0x80) Fail("invalid UTF-8 character");
        cp = (cp << 6) | (b & 0x3fu);
    }
    if (cp > 0x10ffff) Fail("invalid UTF-8 character");
    return cp;
}

}  // namespace engine::nrbf
