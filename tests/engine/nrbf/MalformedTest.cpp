// Truncated, malformed and hostile streams: always a ReadError, never a crash, a hang or a big allocation.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/AllocationProbe.h"
#include "tests/engine/nrbf/SampleRecords.h"
#include "tests/engine/nrbf/StreamBytes.h"

namespace nrbf = engine::nrbf;
using nrbf::BinaryType;
using nrbf::RecordType;
using nrbf_test::StreamBytes;

namespace {

using nrbf_test::AllocationProbe;

TEST(Truncation, EveryPrefixOfAValidStreamIsAReadError) {
    const std::vector<uint8_t> bytes = nrbf::Serialize(sample::MakeProfile());
    // Guards against a sample shrunk so far that few cut points remain.
    ASSERT_GT(bytes.size(), 1000u);
    for (size_t n = 0; n < bytes.size(); ++n) {
        // A view, not a copy, so the reader's end falls exactly at the cut; n = 0 covers the empty
        // stream.
        const std::span<const uint8_t> prefix(bytes.data(), n);
        EXPECT_THROW(nrbf::ReadGraph(prefix), nrbf::ReadError) << "prefix of " << n << " bytes";
        EXPECT_THROW(nrbf::Deserialize<sample::Profile>(prefix), nrbf::ReadError)
            << "prefix of " << n << " bytes";
    }
    // The control: uncut, the same bytes read without error, so the failures above come from the
    // cut.
    EXPECT_NO_THROW(nrbf::ReadGraph(bytes));
}

TEST(Truncation, EmptyStreamSaysSo) {
    // Caught by hand because the exact message matters, not only the type.
    try {
        nrbf::Deserialize<sample::Profile>(std::span<const uint8_t>());
        FAIL() << "no error";
    } catch (const nrbf::ReadError& e) {
        EXPECT_STREQ(e.what(), "Attempting to deserialize an empty stream.");
    }
}

// One bad stream and the error it must cause. The stream is built when the test runs, not when the
// table is set up.
struct Hostile {
    const char* name;
    std::function<StreamBytes()> build;
    const char* message;  // a fragment of the error
    // Declared sizes must not be allocated: only what the input really holds, within the limits.
    size_t maxAllocation = 1u << 20;
};

// Starts a valid stream whose object 1 has a single member and lets the callback write that
// member's value. The end record is left to the callback, so a case can omit it or write past it.
StreamBytes Holder(const std::function<void(StreamBytes&)>& value) {
    StreamBytes s;
    s.Header().HolderClass(1);
    value(s);
    return s;
}

// Each case breaks one rule, and many stop right where the reader should give up. The fragment
// ties the failure to that rule, so an error raised for another reason doesn't pass. Cases that
// give no allocation bound get the default of 1 MiB.
const Hostile kHostile[] = {
    {"class name not UTF-8",
     [] {
         StreamBytes s;
         // 0xc3 opens a two-byte sequence, but "(" is not a continuation byte.
         s.Header().HolderClass(1, "Hol\xc3(der").Null().End();
         return s;
     },
     "not valid UTF-8"},
    {"member name not UTF-8",
     [] {
         StreamBytes s;
         s.Header()
             .OneMemberClass(1, "Holder", "m\xed\xa0\x80", BinaryType::Object)  // an encoded surrogate
             .Null()
             .End();
         return s;
     },
     "not valid UTF-8"},
    {"library name not UTF-8",
     [] {
         StreamBytes s;
         // The byte 0xff occurs nowhere in UTF-8.
         s.Header().Library(2, "Lib\xff").HolderClass(1).Null().End();
         return s;
     },
     "not valid UTF-8"},
    {"member type name overlong",
     [] {
         // 0xc0 0xaf is a two-byte spelling of "/", which UTF-8 requires to be written in one
         // byte.
         StreamBytes s;
         s.Header()
             .OneMemberClass(1, "Holder", "m", BinaryType::SystemClass)
             .Str("\xc0\xafSystem.Int32")
             .Null()
             .End();
         return s;
     },
     "not valid UTF-8"},
    // .NET registers the value type -2 as object 2.
    {"value type id equal to a negated object id",
     [] {
         StreamBytes s;
         // The record with id -2 borrows the metadata of object 1 and is fine by itself; the clash
         // comes only with string 2.
         s.Header().HolderClass(1).Record(RecordType::ClassWithId).I32(-2).I32(1).Null().String(2, "x").End();
         return s;
     },
     "object 2 defined twice"},
    {"object id equal to a negated value type id",
     [] {
         StreamBytes s;
         // The same clash in the other order, so here the value type is the one reported.
         s.Header().HolderClass(1).String(3, "x").Record(RecordType::ClassWithId).I32(-3).I32(1).Null().End();
         return s;
     },
     "object -3 defined twice"},
    {"string longer than the input",
     [] {
         StreamBytes s;
         // The length is stored seven bits at a time, low bits first: 0x68 + 7 * 128 = 1000, with
         // one byte of text behind it.
         s.Header().Record(RecordType::BinaryObjectString).I32(1).U8(0xe8).U8(0x07).U8('a');
         return s;
     },
     "end of stream"},
    {"declared string of 2 GiB",
     [] {
         StreamBytes s;
         // Four bytes of seven set bits and a final 7 make 0x7fffffff, the largest length 31 bits
         // can hold. The prefix is well formed, so the limit has to refuse it.
         s.Header()
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0x07);
         return s;
     },
     "exceeds the limit"},
    {"length prefix past 31 bits",
     [] {
         StreamBytes s;
         // As above but ending in 0x0f, which sets bit 31 and would turn a signed length negative.
         s.Header()
             .Record(RecordType::BinaryObjectString)
             .I32(1)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0xff)
             .U8(0x0f);
         return s;
     },
     "length prefix"},
    {"member count of 2^31",
     [] {
         StreamBytes s;
         // Nothing follows the count, so the error must come from the count itself, before room is
         // made for that many members.
         s.Header().Record(RecordType::SystemClassWithMembersAndTypes).I32(1).Str("C").I32(0x7fffffff);
         return s;
     },
     "more members than the limit"},
    {"primitive array of 2^31 longs",
     [] {
         StreamBytes s;
         // At eight bytes each these elements would need about 16 GiB.
         s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(0x7fffffff).U8(9);
         return s;
     },
     "array longer than the limit"},
    {"primitive array longer than the input",
     [] {
         StreamBytes s;
         // 50000 passes the length limit, so the error comes from running out of input: two ints
         // make up just one of the longs.
         s.Header().Record(RecordType::ArraySinglePrimitive).I32(1).I32(50000).U8(9).I32(1).I32(2).End();
         return s;
     },
     "end of stream in array elements"},
    {"rectangular array of 2^32 cells",
     [] {
         StreamBytes s;
         // 65536 * 65536 is 2^32, which wraps to 0 in 32 bits, so a product taken that narrow
         // would slip under the limit.
         s.Header().Record(RecordType::BinaryArray).I32(1).U8(2).I32(2).I32(65536).I32(65536).U8(2);
         return s;
     },
     "array longer than the limit"},
    {"null run of 2^31 in a short array",
     [] {
         StreamBytes s;
         s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(4);
         // The array has 4 slots, so the run must be held against the slots left before any nulls
         // are stored.
         s.Record(RecordType::ObjectNullMultiple).I32(0x7fffffff).End();
         return s;
     },
     "null run past the end"},
    {"negative array length",
     [] {
         StreamBytes s;
         s.Header().Record(RecordType::ArraySingleObject).I32(1).I32(-1);
         return s;
     },
     "negative array length"},
    {"records nested ten thousand deep",
     [] {
         StreamBytes s;
         s.Header();
         // Each object becomes the member value of the one before, so each record adds a level.
         // The depth limit has to stop this before recursion could use up the stack.
         for (int i = 1; i <= 10000; ++i) s.HolderClass(i);
         return s;
     },
     "nested deeper than the limit"},
    {"reference to a missing object", [] { return Holder([](StreamBytes& s) { s.Ref(7).End(); }); },
     "reference to missing object 7"},
    {"reference to a value type", [] { return Holder([](StreamBytes& s) { s.Ref(-3).End(); }); },
     "reference to object id -3"},
    {"object defined twice", [] { return Holder([](StreamBytes& s) { s.String(1, "again").End(); }); },
     "defined twice"},
    {"unknown record type", [] { return Holder([](StreamBytes& s) { s.U8(0x20); }); },
     "unsupported record type"},
    {"method call record", [] { return StreamBytes().Header().U8(21); }, "unsupported record type 21"},
    {"null run in a class member",
     [] { return Holder([](StreamBytes& s) { s.Record(RecordType::ObjectNullMultiple256).U8(2).End(); }); },
     "unexpected ObjectNullMultiple256"},
    {"bytes after the end", [] { return Holder([](StreamBytes& s) { s.Null().End().U8(0); }); },
     "data after the end"},
    {"missing end", [] { return Holder([](StreamBytes& s) { s.Null(); }); }, "end of stream"},
    {"missing header", [] { return StreamBytes().HolderClass(1).Null().End(); }, "missing stream header"},
    {"version 2 stream",
     [] {
         StreamBytes s;
         // The fields are root id, header id, major and minor version; only the major version is
         // out of line.
         s.Record(RecordType::SerializedStreamHeader).I32(1).I32(-1).I32(2).I32(0);
         return s;
     },
     "unsupported stream version"},
    {"missing root", [] { return StreamBytes().Header(5).HolderClass(1).Null().End(); },
     "root object 5 is missing"},
    {"metadata never defined",
     [] { return StreamBytes().Header().Record(RecordType::ClassWithId).I32(1).I32(42).End(); },
     "metadata 42 not defined"},
    {"unknown library",
     [] {
         StreamBytes s;
         s.Header().Record(RecordType::ClassWithMembersAndTypes).I32(1).Str("C").I32(0).I32(9).End();
         return s;
     },
     "unknown library 9"},
    {"library defined twice", [] { return StreamBytes().Header().Library(2, "L").Library(2, "L"); }, "twice"},
    {"invalid primitive type",
     [] {
         StreamBytes s;
         s.Header().OneMemberClass(1, "C", "v", BinaryType::Primitive).U8(18);
         return s;
     },
     "invalid primitive type 18"},
    {"decimal that is not a number",
     [] {
         // A decimal travels as text, so its characters need checking before the value is
         // accepted.
         return Holder(
             [](StreamBytes& s) { s.Record(RecordType::MemberPrimitiveTyped).U8(5).Str("1;rm").End(); });
     },
     "invalid decimal"},
    {"more objects than the limit",
     [] {
         StreamBytes s;
         s.Header();
         // The strings are empty and their ids distinct, so only their number is wrong. The reader
         // may store many before it reaches the limit, hence the wider bound of 32 MiB.
         for (int i = 1; i <= 70000; ++i) s.String(i, "");
         return s.End();
     },
     "more objects than the limit", 32u << 20},
};

class HostileStream : public ::testing::TestWithParam<Hostile> {};

TEST_P(HostileStream, IsAReadErrorWithoutABigAllocation) {
    // Built before the probe starts, so allocations made for the input don't count against the
    // reader.
    const std::vector<uint8_t> bytes = GetParam().build().bytes;
    AllocationProbe probe;
    try {
        nrbf::ReadGraph(bytes);
        FAIL() << "no error";
    } catch (const nrbf::ReadError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().message), std::string::npos) << e.what();
    }
    // Bounds the largest single request, not the total, which is enough to expose a buffer sized
    // from a declared length.
    EXPECT_LT(probe.Largest(), GetParam().maxAllocation);
}

INSTANTIATE_TEST_SUITE_P(Reader, HostileStream, ::testing::ValuesIn(kHostile), [](const auto& info) {
    std::string name;
    for (const char* c = info.param.name; *c; ++c) {
        // Test names take only letters, digits and underscores, so "missing end" becomes
        // "missing_end"; two case names must not turn out alike. The cast is needed because
        // isalnum is undefined for negative char values.
        name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
    }
    return name;
});

TEST(HostileLimits, StreamLargerThanTheLimitIsRefusedUpFront) {
    nrbf::ReadOptions options;
    options.limits.maxStreamBytes = 64;
    // A valid stream, so the size limit is the one thing that can make the read fail.
    const std::vector<uint8_t> bytes = nrbf::Serialize(sample::MakeSquad());
    EXPECT_THROW(nrbf::ReadGraph(bytes, options), nrbf::ReadError);
}

}  // namespace
