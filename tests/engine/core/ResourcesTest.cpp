/*
 * Checks that JSON files under a root folder load as typed records, are cached, and fail with
 * messages that name file and field. The record types below describe their fields through
 * from_json, which the JSON library finds by argument type and which Load relies on. The fixture
 * points the global root at a temporary folder, and tests write their own files there before
 * loading.
 */
#include "engine/core/Resources.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

struct Unit {
    std::string name;
    int hp = 0;
    float speed = 1.0f;
};

// Has to sit in the namespace of Unit to be found. A missing name or hp is an error, while a
// missing speed leaves the member's initial 1.0.
void from_json(const json& j, Unit& u) {
    ReadField(j, "name", u.name);
    ReadField(j, "hp", u.hp);
    ReadOptionalField(j, "speed", u.speed);
}

struct Roster {
    int version = 0;
    std::vector<Unit> units;
};

// Reading units converts each element through the function for Unit, which is how an error can
// name a nested field such as units[1].hp.
void from_json(const json& j, Roster& r) {
    ReadField(j, "version", r.version);
    ReadField(j, "units", r.units);
}

// Same file, another view of it.
struct VersionOnly {
    int version = 0;
};

void from_json(const json& j, VersionOnly& v) {
    ReadField(j, "version", v.version);
}

class ResourcesTest : public ::testing::Test {
protected:
    // The folder name holds process id and test name, so test processes running together do not
    // share files.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root_ = fs::temp_directory_path() / ("rowfall-res-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(root_);
        Resources::SetRoot(root_);
    }
    void TearDown() override {
        Resources::SetRoot({});
        fs::remove_all(root_);
    }
    // Takes the path as Load does, without extension, and creates the folders in between.
    void Write(const std::string& path, const std::string& text) {
        const fs::path file = root_ / (path + ".json");
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    fs::path root_;
};

TEST_F(ResourcesTest, LoadsTypedRecordsOncePerPathAndType) {
    Write("Managers/Roster",
          R"({"version": 2, "units": [{"name": "Knight", "hp": 120}, {"name": "Archer", "hp": 80,
                                "speed": 2.5}], "extra": true})");
    const auto roster = Resources::Load<Roster>("Managers/Roster");
    ASSERT_EQ(roster->units.size(), 2u);
    EXPECT_EQ(roster->units[0].name, "Knight");
    EXPECT_EQ(roster->units[0].speed, 1.0f);  // optional field kept its default
    EXPECT_EQ(roster->units[1].speed, 2.5f);

    // Compares pointers: the second load must return the same object, not an equal one.
    EXPECT_EQ(Resources::Load<Roster>("Managers/Roster"), roster);
    // The same path with another type needs a record of its own, so the type is part of the
    // cache's key.
    EXPECT_EQ(Resources::Load<VersionOnly>("Managers/Roster")->version, 2);
    EXPECT_EQ(Resources::LoadJson("Managers/Roster")["units"][1]["hp"], 80);
    // Every reader of the file shares one parse.
    const auto document = Resources::LoadJsonShared("Managers/Roster");
    EXPECT_EQ((*document)["units"][0]["hp"], 120);
    EXPECT_EQ(Resources::LoadJsonShared("Managers/Roster"), document);

    Resources::Clear();
    // The old record and document are still held here, so their addresses cannot be reused and a
    // differing pointer proves a new load.
    EXPECT_NE(Resources::Load<Roster>("Managers/Roster"), roster);
    EXPECT_NE(Resources::LoadJsonShared("Managers/Roster"), document);
}

TEST_F(ResourcesTest, FailuresNameTheFileAndTheField) {
    struct Case {
        const char* content;  // nullptr: no file at all
        std::vector<std::string> fragments;
    };
    const Case cases[] = {
        {nullptr, {"file not found"}},
        {R"({"version": 1, "units": [)", {"parse error"}},
        {R"({"units": []})", {"field 'version': missing"}},
        {R"({"version": 1, "units": [{"name": "a", "hp": 1}, {"name": "b"}]})",
         {"field 'units[1].hp': missing"}},
        {R"({"version": 1, "units": [{"name": 3, "hp": 1}]})",
         {"field 'units[0].name'", "type must be string"}},
        {R"({"version": "1", "units": []})", {"field 'version'", "type must be number"}},
        {R"({"version": 1, "units": {"name": "a"}})", {"field 'units': expected an array, found object"}},
        {R"({"version": 1, "units": [[1]]})", {"field 'units[0].name': expected an object, found array"}},
        {R"([1, 2])", {"field 'version': expected an object, found array"}},
    };
    for (const Case& c : cases) {
        // Each case starts from an empty root, which is also how the case without content gets its
        // missing file.
        fs::remove_all(root_);
        if (c.content) Write("Managers/Roster", c.content);
        try {
            Resources::Load<Roster>("Managers/Roster");
            // Reached only if the load did not throw. It records the failure without stopping, so
            // the remaining cases still run.
            ADD_FAILURE() << "no error for " << (c.content ? c.content : "(missing)");
        } catch (const ResourceError& e) {
            const std::string what = e.what();
            // The full path, extension included, must come right before the colon and the reason.
            EXPECT_NE(what.find((root_ / "Managers/Roster.json").string() + ": "), std::string::npos) << what;
            for (const std::string& f : c.fragments) EXPECT_NE(what.find(f), std::string::npos) << what;
        }
    }
    // A failed load leaves nothing behind: the mended file loads.
    Write("Managers/Roster", R"({"version": 3, "units": []})");
    EXPECT_EQ(Resources::Load<Roster>("Managers/Roster")->version, 3);
}

TEST_F(ResourcesTest, PathsStayInsideTheRoot) {
    // Covers a parent step at the start and in the middle, an absolute path, an empty one and a
    // leading dot.
    for (const char* bad : {"../secret", "Managers/../../etc/passwd", "/etc/passwd", "", "./x"})
        EXPECT_THROW(Resources::LoadJson(bad), ResourceError) << bad;
}

TEST_F(ResourcesTest, RootComesFromOverrideThenEnvironmentThenSourceTree) {
    EXPECT_EQ(Resources::root(), root_);
    Resources::SetRoot({});
    const char* old = std::getenv("ROWFALL_ASSETS");
    // Copied because the pointer from getenv may not survive the setenv below.
    const std::string saved = old ? old : "";
    setenv("ROWFALL_ASSETS", "/opt/rowfall/assets", 1);
    // Nothing is reset between the changes to the variable, so the environment must be read again
    // on each call.
    EXPECT_EQ(Resources::root(), fs::path("/opt/rowfall/assets"));
    unsetenv("ROWFALL_ASSETS");
    EXPECT_EQ(Resources::root(), fs::path(ROWFALL_SOURCE_DIR) / "assets");
    // Gives later tests the environment they started with; a variable that was unset simply stays
    // unset.
    if (old) setenv("ROWFALL_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace engine
