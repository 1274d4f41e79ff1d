// Streams pinned to the bytes mono's BinaryFormatter writes for the same records.
#include <gtest/gtest.h>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/Fixtures.h"
#include "tests/engine/nrbf/SampleRecords.h"

namespace nrbf = engine::nrbf;
using nrbf_test::ReadFixture;

namespace {

TEST(GoldenTest, SmallRecordIsWrittenByteForByteAsMonoWritesIt) {
    const std::vector<uint8_t> golden = ReadFixture("squad.bin");
    const std::vector<uint8_t> ours = nrbf::Serialize(sample::MakeSquad());
    // Equal sizes must be settled first, as the loop indexes both buffers by the golden length.
    ASSERT_EQ(ours.size(), golden.size());
    for (size_t i = 0; i < golden.size(); ++i)
        ASSERT_EQ(ours[i], golden[i]) << "first difference at byte " << i;

    // Reads the golden bytes, not ours, so reading is checked independently of the writer.
    const auto back = nrbf::Deserialize<sample::Squad>(golden);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, sample::MakeSquad());
}

// Names sit in the class info and values in the object, matched by index. The result points into
// c, so the graph must outlive it.
const nrbf::Value& MemberOf(const nrbf::Graph& g, const nrbf::ClassObject& c, std::string_view name) {
    for (size_t i = 0; i < c.info->members.size(); ++i) {
        if (c.info->members[i].name == name) return c.values[i];
    }
    // Static, so the reference returned after a failed lookup stays valid; the failure is recorded
    // and the test goes on.
    static const nrbf::Value none;
    ADD_FAILURE() << "no member " << name << " in " << c.info->name << " of a graph of " << g.Size();
    return none;
}

const nrbf::ArrayObject& ArrayOf(const nrbf::Graph& g, const nrbf::Value& v) {
    const nrbf::Object* obj = g.Find(v.ref);
    if (!obj || !obj->AsArray()) throw std::runtime_error("not an array");
    return *obj->AsArray();
}

// The record kinds the game never writes, as mono wrote them: read, and written back unchanged.
TEST(GoldenTest, EveryRecordKindOfMonoReadsAndWritesBack) {
    const std::vector<uint8_t> bytes = ReadFixture("forms.bin");
    const nrbf::Graph g = nrbf::ReadGraph(bytes);
    // The graph keeps the record kinds it read, so it can be written back in mono's own choice of
    // records.
    EXPECT_EQ(nrbf::WriteGraph(g), bytes);

    // Dereferenced unchecked: the fixture's root has to be a class object.
    const nrbf::ClassObject& root = *g.Find(g.root)->AsClass();
    EXPECT_EQ(root.info->name, "Forms");
    // Larger than the biggest int64_t, about 9.22e18, so it survives only if read as unsigned.
    EXPECT_EQ(MemberOf(g, root, "u64").AsUInt64(), 18000000000000000000ull);
    EXPECT_EQ(MemberOf(g, root, "i16").AsInt64(), -300);
    // 1.25 is exact in binary, so plain equality holds.
    EXPECT_EQ(MemberOf(g, root, "f").AsSingle(), 1.25f);
    EXPECT_EQ(MemberOf(g, root, "wide").bits, 0xe9u);
    EXPECT_EQ(MemberOf(g, root, "money").DecimalText(), "1.5");
    EXPECT_EQ(MemberOf(g, root, "when").type, nrbf::PrimitiveType::DateTime);
    EXPECT_EQ(MemberOf(g, root, "span").AsInt64(), 900000000);
    EXPECT_EQ(MemberOf(g, root, "boxed"), nrbf::Value::Int64(42));

    const nrbf::ArrayObject& grid = ArrayOf(g, MemberOf(g, root, "grid"));
    EXPECT_EQ(grid.shape, nrbf::BinaryArrayType::Rectangular);
    EXPECT_EQ(grid.lengths, (std::vector<int32_t>{2, 3}));
    // Cells lie in one flat list of 2 * 3 = 6, row by row; index 5 is row 1, column 2, the last
    // cell.
    ASSERT_EQ(grid.items.size(), 6u);
    EXPECT_EQ(grid.items[5], nrbf::Value::Int32(6));

    EXPECT_EQ(ArrayOf(g, MemberOf(g, root, "jagged")).shape, nrbf::BinaryArrayType::Jagged);
    const nrbf::ArrayObject& things = ArrayOf(g, MemberOf(g, root, "things"));
    EXPECT_EQ(things.record, nrbf::ArrayRecord::SingleObject);
    EXPECT_EQ(things.items[0], nrbf::Value::Int32(1));
    EXPECT_TRUE(things.items[2].IsNull() && things.items[3].IsNull());
    EXPECT_EQ(ArrayOf(g, MemberOf(g, root, "words")).record, nrbf::ArrayRecord::SingleString);

    const nrbf::ArrayObject& sparse = ArrayOf(g, MemberOf(g, root, "sparse"));
    // Null runs are expanded into single items, so the list has its full declared length. The null
    // at 298 beside the reference at 299 pins where the nulls stop: a run counted one short or
    // long would move that boundary.
    ASSERT_EQ(sparse.items.size(), 300u);
    EXPECT_TRUE(sparse.items[298].IsNull());
    EXPECT_TRUE(sparse.items[299].IsReference());
}

// Every stream mono wrote for the samples reads into the records and writes back byte for byte.
template <class T>
void ExpectFixture(const std::string& name, const T& want) {
    const std::vector<uint8_t> bytes = ReadFixture(name);
    const auto back = nrbf::Deserialize<T>(bytes);
    // Leaves only this helper, so the fixtures after a bad one are still checked.
    ASSERT_TRUE(back) << name;
    EXPECT_TRUE(*back == want) << name;
    EXPECT_EQ(nrbf::Serialize(*back), bytes) << name;
}

// Each maker must build just what its fixture holds, so a change to a sample needs a newly written
// stream too.
TEST(GoldenTest, MonoStreamsOfTheSamplesReadIntoEqualRecords) {
    ExpectFixture("int2.bin", sample::MakeInt2());
    ExpectFixture("heroes.bin", sample::MakeHeroes());
    ExpectFixture("items.bin", sample::MakeItems());
    ExpectFixture("pairs.bin", sample::MakePairs());
    ExpectFixture("timers.bin", sample::MakeTimers());
    ExpectFixture("profile.bin", sample::MakeProfile());
    ExpectFixture("fresh.bin", sample::MakeFreshProfile());
}

}  // namespace
