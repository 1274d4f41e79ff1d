/*
 * Builds a stream byte by byte through chained calls that append to one buffer and return the
 * builder. Order, counts and ids are not checked, so a test can also put together streams that
 * break the format. The helpers for whole records are made of the same few calls for a byte, an
 * integer and a string.
 */
#pragma once
// Hand-built streams for the tests of hostile input.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/nrbf/Format.h"

namespace nrbf_test {

class StreamBytes {
public:
    StreamBytes& U8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    StreamBytes& Record(engine::nrbf::RecordType rt) { return U8(static_cast<uint8_t>(rt)); }
    // Writes the low byte first: 258 gives 02 01 00 00. The shift is done on the unsigned value,
    // so -1 becomes four FF bytes.
    StreamBytes& I32(int32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
        return *this;
    }
    StreamBytes& Str(std::string_view s) {
        // The length goes out seven bits at a time, lowest first, with the high bit set while more
        // follow. A length of 300 becomes AC 02, and an empty string is a single zero byte.
        auto n = static_cast<uint32_t>(s.size());
        while (n >= 0x80) {
            U8(static_cast<uint8_t>(n | 0x80));
            n >>= 7;
        }
        U8(static_cast<uint8_t>(n));
        bytes.insert(bytes.end(), s.begin(), s.end());
        return *this;
    }
    // After the root id come the header id -1 and the version, 1 and 0. The root id is free to
    // name an object that does not exist.
    StreamBytes& Header(int32_t root = 1) {
        return Record(engine::nrbf::RecordType::SerializedStreamHeader).I32(root).I32(-1).I32(1).I32(0);
    }
    StreamBytes& Library(int32_t id, std::string_view name) {
        return Record(engine::nrbf::RecordType::BinaryLibrary).I32(id).Str(name);
    }
    // A system class record with one member; the member's extra type info, if any, and its value follow.
    StreamBytes& OneMemberClass(int32_t id, std::string_view name, std::string_view member,
                                engine::nrbf::BinaryType type) {
        // The 1 is the member count, so one name and one type byte must follow it.
        return Record(engine::nrbf::RecordType::SystemClassWithMembersAndTypes)
            .I32(id)
            .Str(name)
            .I32(1)
            .Str(member)
            .U8(static_cast<uint8_t>(type));
    }
    // A system class record with one Object-typed member named "m"; its value follows.
    StreamBytes& HolderClass(int32_t id, std::string_view name = "Holder") {
        return OneMemberClass(id, name, "m", engine::nrbf::BinaryType::Object);
    }
    StreamBytes& String(int32_t id, std::string_view text) {
        return Record(engine::nrbf::RecordType::BinaryObjectString).I32(id).Str(text);
    }
    StreamBytes& Null() { return Record(engine::nrbf::RecordType::ObjectNull); }
    StreamBytes& Ref(int32_t id) { return Record(engine::nrbf::RecordType::MemberReference).I32(id); }
    StreamBytes& End() { return Record(engine::nrbf::RecordType::MessageEnd); }

    std::vector<uint8_t> bytes;
};

}  // namespace nrbf_test
