// Our streams read in .NET's BinaryFormatter (mono) into equal values, and its streams read in ours.
// To cover a new save record: add its C# mirror under mirrors/, a case to Program.cs that builds a
// sample value, and the same value as a Case in InteropCases below.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/Fixtures.h"
#include "tests/engine/nrbf/SampleCases.h"
#include "tests/engine/nrbf/SampleRecords.h"
#include "tests/support/MonoDriver.h"

namespace nrbf = engine::nrbf;
namespace fs = std::filesystem;

namespace {

using mono_test::ReadBytes;
using mono_test::WriteBytes;

// Runs the .NET driver in a scratch folder of its own.
class Mono : public ::testing::Test {
protected:
    void SetUp() override {
        if (std::string(ROWFALL_MONO).empty() || !fs::exists(ROWFALL_NRBF_INTEROP)) {
            GTEST_SKIP()
                << "mono and mcs are not installed: interop with .NET's BinaryFormatter is not tested "
                   "(apt-get install mono-runtime mono-mcs)";
        }
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir_ = mono_test::MakeScratchDir("nrbf-interop",
                                         std::string(info->test_suite_name()) + "-" + info->name());
    }
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
    }

    // Exit status of `mono NrbfInterop.exe VERB CASE FILE`; what it printed goes to `output`.
    int Run(const std::string& verb, const std::string& name, const fs::path& file, std::string& output) {
        return mono_test::RunDriver(ROWFALL_MONO, ROWFALL_NRBF_INTEROP, verb, name, file, dir_ / "driver.log",
                                    output);
    }

    fs::path dir_;
};

using nrbf_test::Case;

// One case per record; NrbfInterop.exe builds the same value under the same case name. The mirrors of
// the game's save records join this list as they are written.
using InteropCases = ::testing::Types<
    Case<nrbf_test::kInt2, sample::int2, sample::MakeInt2>,
    Case<nrbf_test::kHeroes, std::vector<sample::Hero>, sample::MakeHeroes>,
    Case<nrbf_test::kItems, std::map<sample::ItemID, int32_t>, sample::MakeItems>,
    Case<nrbf_test::kPairs, std::vector<std::pair<sample::ItemID, sample::int2>>, sample::MakePairs>,
    Case<nrbf_test::kTimers, std::vector<sample::Timer>, sample::MakeTimers>,
    Case<nrbf_test::kSquad, sample::Squad, sample::MakeSquad>,
    Case<nrbf_test::kProfile, sample::Profile, sample::MakeProfile>,
    Case<nrbf_test::kFresh, sample::Profile, sample::MakeFreshProfile>,
    Case<nrbf_test::kTables, sample::Tables, sample::MakeTables>>;

template <class C>
class Interop : public Mono {};
TYPED_TEST_SUITE(Interop, InteropCases, nrbf_test::CaseNames);

TYPED_TEST(Interop, OurStreamReadsInMonoAsTheSameValue) {
    const fs::path file = this->dir_ / "ours.bin";
    WriteBytes(file, nrbf::Serialize(TypeParam::Value()));
    std::string output;
    EXPECT_EQ(this->Run("check", TypeParam::kName, file, output), 0) << output;
}

TYPED_TEST(Interop, MonoStreamReadsInOursAsTheSameValue) {
    using T = typename TypeParam::Type;
    const fs::path file = this->dir_ / "mono.bin";
    std::string output;
    ASSERT_EQ(this->Run("write", TypeParam::kName, file, output), 0) << output;
    const std::vector<uint8_t> mono = ReadBytes(file);
    const std::optional<T> back = nrbf::Deserialize<T>(mono);
    ASSERT_TRUE(back.has_value());
    EXPECT_TRUE(*back == TypeParam::Value());
    // Same layout to the byte, both through the records and through the bare graph.
    EXPECT_EQ(nrbf::Serialize(TypeParam::Value()), mono);
    EXPECT_EQ(nrbf::WriteGraph(nrbf::ReadGraph(mono)), mono);
    // The committed streams (golden and fuzz seeds) must stay what mono writes.
    const std::string fixture = std::string(TypeParam::kName) + ".bin";
    if (fs::exists(nrbf_test::FixturePath(fixture))) {
        EXPECT_EQ(nrbf_test::ReadFixture(fixture), mono) << fixture << " is stale";
    }
}

// The record kinds the game does not use, through the generic reader and writer.
TEST_F(Mono, EveryRecordKindRoundTripsThroughTheGenericGraph) {
    const fs::path file = dir_ / "forms.bin";
    std::string output;
    ASSERT_EQ(Run("write", "forms", file, output), 0) << output;
    const std::vector<uint8_t> mono = ReadBytes(file);
    EXPECT_EQ(nrbf_test::ReadFixture("forms.bin"), mono) << "fixture is stale";

    const nrbf::Graph graph = nrbf::ReadGraph(mono);
    const fs::path ours = dir_ / "ours.bin";
    WriteBytes(ours, nrbf::WriteGraph(graph));
    EXPECT_EQ(Run("check", "forms", ours, output), 0) << output;
}

}  // namespace
