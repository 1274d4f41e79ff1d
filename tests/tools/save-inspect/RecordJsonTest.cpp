// The inspector's JSON of a stream: classes, members, arrays and references as the stream holds them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/nrbf/Serializer.h"
#include "tests/engine/nrbf/Fixtures.h"
#include "tests/engine/nrbf/SampleRecords.h"
#include "tools/save-inspect/RecordJson.h"

namespace nrbf = engine::nrbf;
using Json = nlohmann::ordered_json;

namespace {

// Checks how serialized object graphs are turned into JSON, and how the file command reports
// success and failure. The first tests hand GraphToJson graphs read from fixtures or built in
// memory, and look at members, arrays, references and the depth cut. The later ones write bytes to
// a temporary directory and run InspectFile on them, which sends JSON to one stream, errors to
// another, and returns an exit code.
TEST(RecordJsonTest, ProfilePrintsMembersArraysAndSharedReferences) {
    const Json j = save_inspect::GraphToJson(nrbf::ReadGraph(nrbf_test::ReadFixture("profile.bin")));
    const Json& root = j.at("root");
    EXPECT_EQ(root.at("class"), "Profile");
    EXPECT_EQ(root.at("library"), std::string(nrbf::kGameLibrary));
    const Json& m = root.at("members");
    // This works because Json is the ordered variant; the default nlohmann type would sort the
    // keys.
    EXPECT_EQ(m.begin().key(), "items");  // members in stream order
    EXPECT_EQ(m.at("name"), "Rowfall \u00fc\u2713");
    EXPECT_EQ(m.at("ticks"), 637134336000000000);
    // Above the signed 64-bit maximum of about 9.22e18, so it must stay unsigned all the way to
    // the JSON.
    EXPECT_EQ(m.at("big"), 18000000000000000000ull);
    EXPECT_EQ(m.at("seconds"), 1234.5678);
    EXPECT_TRUE(m.at("missing").is_null());
    EXPECT_TRUE(m.at("note").is_null());
    EXPECT_EQ(m.at("usingHero").at("members").at("value__"), 8);
    // One object named twice: printed once, referenced the second time.
    EXPECT_EQ(m.at("home").at("members").at("x"), 3);
    EXPECT_EQ(m.at("last"), Json({{"$ref", m.at("home").at("$id")}}));

    const Json& heroes = m.at("heroes").at("members");
    // The list holds 5 heroes in a backing array of 8, so slots past the fifth are spare and print
    // as null.
    EXPECT_EQ(heroes.at("_size"), 5);
    const Json& items = heroes.at("_items");
    EXPECT_EQ(items.at("array"), "Hero[]");
    EXPECT_EQ(items.at("lengths"), Json::array({8}));
    EXPECT_EQ(items.at("items").at(0).at("members").at("level"), 3);
    EXPECT_TRUE(items.at("items").at(7).is_null());
    EXPECT_FALSE(j.contains("others"));
}

TEST(RecordJsonTest, OtherPrimitivesAndArrayShapes) {
    const Json m =
        save_inspect::GraphToJson(nrbf::ReadGraph(nrbf_test::ReadFixture("forms.bin")))["root"]["members"];
    // Values without a JSON type of their own become an object with one key naming the type, which
    // keeps them apart from plain strings and numbers.
    EXPECT_EQ(m.at("money"), Json({{"Decimal", "1.5"}}));
    EXPECT_EQ(m.at("wide"), Json({{"Char", "\u00e9"}}));
    // Ticks of 100 nanoseconds: 900,000,000 of them are 90 seconds.
    EXPECT_EQ(m.at("span"), Json({{"TimeSpan", 900000000}}));
    EXPECT_EQ(m.at("when").at("kind"), 1);  // UTC
    EXPECT_EQ(m.at("grid").at("array"), "System.Int32[,]");
    // A rectangular array prints as one flat list; its shape is not shown by nesting.
    EXPECT_EQ(m.at("grid").at("items"), Json::array({1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(m.at("jagged").at("array"), "System.Int32[][]");
    EXPECT_EQ(m.at("things").at("items").at(1), "s");
}

struct Node {
    int32_t value = 0;
    std::shared_ptr<Node> next;
    static constexpr auto NrbfRecord() {
        return nrbf::Record("Node", nrbf::Field("value", &Node::value), nrbf::Field("next", &Node::next));
    }
};

// Counts nested objects and arrays: a scalar is 0, an empty array 1, and {"a": [1]} is 2.
size_t Depth(const Json& j) {
    size_t d = 0;
    if (j.is_structured()) {
        for (const auto& child : j) d = std::max(d, Depth(child));
        ++d;
    }
    return d;
}

// Builds a chain of 500 nodes, values 0 to 499, and prints it under a small depth limit. The chain
// is then unlinked node by node, because destroying it from the head would recurse once per node.
TEST(RecordJsonTest, DeepChainsAreCutIntoOthersAndEveryObjectPrintsOnce) {
    Node head;
    Node* tail = &head;
    for (int i = 1; i < 500; ++i) {
        tail->next = std::make_shared<Node>();
        tail->next->value = i;
        tail = tail->next.get();
    }
    nrbf::Graph g = nrbf::ReadGraph(nrbf::Serialize(head));
    while (head.next) head.next = std::move(head.next->next);

    const Json j = save_inspect::GraphToJson(g, 10);
    ASSERT_TRUE(j.contains("others"));
    // Without the cut, nesting would grow with the chain, to at least 500 levels.
    EXPECT_LT(Depth(j), 60u);
    size_t printed = 0;
    // A lambda cannot name itself, so it receives itself as an argument in order to recurse. It
    // counts "$id", which marks a printed object; a "$ref" is a mere mention and adds nothing.
    auto count = [&](auto&& self, const Json& x) -> void {
        if (x.is_object() && x.contains("$id")) ++printed;
        if (x.is_structured()) {
            for (const auto& child : x) self(self, child);
        }
    };
    count(count, j);
    EXPECT_EQ(printed, g.Size());
}

TEST(RecordJsonTest, ObjectsTheRootDoesNotReachAreListed) {
    nrbf::Graph g = nrbf::ToGraph(sample::MakeInt2());
    // Nothing refers to id 99, so it can be found in the graph but not by walking from the root.
    g.Add({99, nrbf::StringObject{"stray"}});
    const Json j = save_inspect::GraphToJson(nrbf::ReadGraph(nrbf::WriteGraph(g)));
    EXPECT_FALSE(j.contains("others"));  // the writer drops what the root does not reach
    const Json direct = save_inspect::GraphToJson(g);
    ASSERT_TRUE(direct.contains("others"));
    EXPECT_EQ(direct["others"][0], Json({{"$id", 99}, {"string", "stray"}}));
}

class InspectFile : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name keep tests that run at the same time out of each other's
        // directory.
        dir_ = std::filesystem::temp_directory_path() /
               ("save-inspect-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::filesystem::path Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const auto path = dir_ / name;
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the path is handed back.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
    std::ostringstream out_, err_;
};

TEST_F(InspectFile, PrintsJsonOfAWellFormedStream) {
    const auto path = Write("UserDataPath", nrbf::Serialize(sample::MakeProfile()));
    EXPECT_EQ(save_inspect::InspectFile(path, out_, err_), 0);
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(Json::parse(out_.str()).at("root").at("class"), "Profile");
}

TEST_F(InspectFile, MalformedStreamExitsWithTwoAndOneLine) {
    std::vector<uint8_t> bytes = nrbf::Serialize(sample::MakeSquad());
    // Half a valid stream: it starts correctly and then breaks off.
    bytes.resize(bytes.size() / 2);
    const auto path = Write("cut", bytes);
    EXPECT_EQ(save_inspect::InspectFile(path, out_, err_), 2);
    // The output stays empty on failure, so a caller never receives partial JSON.
    EXPECT_EQ(out_.str(), "");
    const std::string err = err_.str();
    EXPECT_NE(err.find("end of stream"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
    EXPECT_EQ(err.back(), '\n');
}

// One description of long member names, reused by a thousand objects: a few hundred kilobytes that
// would print two hundred megabytes. The printer stops at its budget.
TEST_F(InspectFile, OutputPastItsBudgetExitsWithTwo) {
    auto info = std::make_shared<nrbf::ClassInfo>();
    info->name = "Wide";
    for (int i = 0; i < 100; ++i) info->members.push_back({std::to_string(i) + std::string(2000, 'm'), {}});
    nrbf::Graph g;
    g.root = 1;
    nrbf::ArrayObject list;
    list.record = nrbf::ArrayRecord::SingleObject;
    list.element.binary = nrbf::BinaryType::Object;
    // Ids 2 to 1001 give a thousand objects; id 1 is kept for the list, which is the root. They
    // all share one ClassInfo, so its names of some 2000 characters are stored once.
    for (nrbf::ObjectId id = 2; id < 1002; ++id) {
        g.Add({id, nrbf::ClassObject{info, nrbf::Values(100), false}});
        list.items.push_back(nrbf::Value::Reference(id));
    }
    // The count must be taken before the next line moves the list away.
    list.lengths = {static_cast<int32_t>(list.items.size())};
    g.Add({1, std::move(list)});
    const std::vector<uint8_t> bytes = nrbf::WriteGraph(g);
    // Shows that the stream itself reads without error, so the exit code below comes from printing
    // and not from parsing.
    ASSERT_NO_THROW(nrbf::ReadGraph(bytes));
    const auto path = Write("wide", bytes);
    EXPECT_EQ(save_inspect::InspectFile(path, out_, err_), 2);
    EXPECT_EQ(out_.str(), "");
    EXPECT_NE(err_.str().find("output too large"), std::string::npos) << err_.str();
    // The same graph under a budget it fits in prints whole.
    EXPECT_NO_THROW(save_inspect::GraphToJson(g, 48, size_t{1} << 30));
}

// A file that cannot be read gives 1, distinct from the 2 for content that is malformed or too
// large to print.
TEST_F(InspectFile, MissingFileExitsWithOne) {
    EXPECT_EQ(save_inspect::InspectFile(dir_ / "nothing", out_, err_), 1);
    EXPECT_NE(err_.str().find("cannot read"), std::string::npos);
}

}  // namespace
