// Every file of a played data folder replaced in turn by something the game did not write: random
// bytes, half of itself, nothing, a folder, a file of another kind, 100 MB. The game must start, keep
// a file it reads under another name (one line on the console saying so) and play two levels.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/ParamName.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

enum class Damage { RandomBytes, Truncated, Empty, Folder, OtherKind, Huge };

void PrintTo(Damage d, std::ostream* os) {
    static const char* const names[] = {"RandomBytes", "Truncated", "Empty", "Folder", "OtherKind", "Huge"};
    *os << names[static_cast<int>(d)];
}

using Outcome = testsupport::CommandOutcome;

Outcome Execute(const std::string& command) {
    return testsupport::RunCommand(command);
}

std::string Play(const fs::path& folder) {
    return std::string(ROWFALL_EXE) + " --headless --autoplay 2 --seed 1 --data-dir '" + folder.string() +
           "'";
}

// Past the splash into the game screen: every file is read again.
std::string Start(const fs::path& folder) {
    return std::string(ROWFALL_EXE) + " --headless --frames 300 --seed 1 --data-dir '" + folder.string() +
           "'";
}

std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void Write(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// The files the game only appends to: they need not be set aside, only survived.
bool OnlyWritten(const std::string& name) {
    static const std::set<std::string> names{"analytics.jsonl", "analytics_events.jsonl",
                                             "attribution.jsonl"};
    return names.count(name) > 0;
}

bool IsJson(const std::string& name) {
    return name.ends_with(".json") || name.ends_with(".jsonl");
}

// Whether the damaged file cannot be of use as it is. Half an id is still an id; another settings
// object may well be a good one of this kind (unknown keys are ignored); a file the game only
// appends to is in the way only as a folder.
bool MustSetAside(const std::string& name, Damage d) {
    if (OnlyWritten(name)) return d == Damage::Folder;
    if (d == Damage::Truncated && name == "analytics_user_id") return false;
    if (d == Damage::OtherKind && IsJson(name)) return false;
    return true;
}

// The settings files an operator puts in the folder; with them the played folder holds every file
// the game can read.
void WriteSettings(const fs::path& folder) {
    Write(
        folder / "services.json",
        R"({ "ads_app_key": "key", "ad_units": { "rewarded_video": "rv", "interstitial": "in", "banner": "ba" },)"
        R"( "store_id": "com.example.rowfall" })");
    Write(folder / "ads.json",
          R"({ "seed": 1, "interstitial": { "fill_rate": 0.0 }, "banner": { "fill_rate": 1.0 } })");
    Write(folder / "remote_config.json", R"({ "level_show_inter": 2, "show_bonus_level": true })");
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// Lines of the output that name the file.
std::vector<std::string> LinesNaming(const std::string& output, const std::string& name) {
    std::vector<std::string> out;
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        if (line.find("/" + name) != std::string::npos) out.push_back(line);
    return out;
}

class HostileFilesTest : public ::testing::TestWithParam<Damage> {
protected:
    static void SetUpTestSuite() {
        fs::remove_all(root());
        fs::create_directories(played());
        WriteSettings(played());
        const Outcome r = Execute(Play(played()));
        ASSERT_EQ(r.status, 0) << r.output;
    }
    static void TearDownTestSuite() { fs::remove_all(root()); }

    static fs::path root() {
        return fs::temp_directory_path() / ("rowfall-hostile-" + std::to_string(::getpid()));
    }
    static fs::path played() { return root() / "played"; }

    // The files of the played folder a damage is tried on: all but the log.
    static std::vector<std::string> Files() {
        std::vector<std::string> names;
        for (const fs::directory_entry& e : fs::directory_iterator(played()))
            if (e.is_regular_file() && e.path().filename() != "rowfall.log")
                names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Another file of the same family (a save record or a JSON text), or a JSON array when none.
    static std::string OtherKind(const std::vector<std::string>& files, const std::string& name) {
        for (size_t i = 1; i < files.size(); ++i) {
            const std::string& other =
                files[(std::find(files.begin(), files.end(), name) - files.begin() + i) % files.size()];
            if (IsJson(other) == IsJson(name) && !OnlyWritten(other) && !OnlyWritten(name))
                return Bytes(played() / other);
        }
        return "[1, 2, 3]";
    }

    static void Spoil(const fs::path& file, Damage d, const std::string& other) {
        const std::string original = Bytes(file);
        fs::remove_all(file);
        switch (d) {
            case Damage::RandomBytes: {
                engine::RandomGenerator rng(std::hash<std::string>{}(file.filename().string()));
                std::string bytes(4096, '\0');
                for (char& c : bytes) c = static_cast<char>(rng.Below(256));
                Write(file, bytes);
                break;
            }
            case Damage::Truncated:
                Write(file, original.substr(0, original.size() / 2));
                break;
            case Damage::Empty:
                Write(file, "");
                break;
            case Damage::Folder:
                fs::create_directories(file / "inside");
                Write(file / "inside" / "a-file", "x");
                break;
            case Damage::OtherKind:
                Write(file, other);
                break;
            case Damage::Huge:
                // Sparse: 100 MB to the game, next to nothing on the disk.
                Write(file, "");
                fs::resize_file(file, 100u << 20);
                break;
        }
    }
};

TEST_P(HostileFilesTest, TheGameSetsTheFileAsideAndPlays) {
    const std::vector<std::string> files = Files();
    // The enumeration is not vacuous: the profile, the timers, the shop and the preferences are there.
    for (const char* must : {"UserDataPath", "TimeSchedulePath", "ShopManagerPath", "prefs.json",
                             "services.json", "ads.json", "remote_config.json"})
        ASSERT_NE(std::find(files.begin(), files.end(), must), files.end()) << must;
    for (const std::string& name : files) {
        SCOPED_TRACE(name);
        const fs::path folder = root() / name;
        fs::remove_all(folder);
        fs::copy(played(), folder, fs::copy_options::recursive);
        fs::remove(folder / "rowfall.log");
        Spoil(folder / name, GetParam(), OtherKind(files, name));

        const Outcome r = Execute(Play(folder));
        EXPECT_EQ(r.status, 0) << r.output;
        EXPECT_EQ(Count(r.output, "autoplay 2 of 2 levels"), 1) << r.output;
        const bool setAside = fs::exists(fs::symlink_status(folder / (name + ".corrupt")));
        if (MustSetAside(name, GetParam())) {
            EXPECT_TRUE(setAside) << r.output;
        }
        if (OnlyWritten(name) && GetParam() != Damage::Folder) {
            EXPECT_FALSE(setAside) << "only appended to";
        }
        // One line when the file is set aside, naming where it went; none otherwise.
        const std::vector<std::string> lines = LinesNaming(r.output, name);
        ASSERT_EQ(lines.size(), setAside ? 1u : 0u) << r.output;
        if (setAside) {
            EXPECT_NE(lines[0].find(" as " + (folder / name).string() + ".corrupt"), std::string::npos);
        }
        // A second start finds what the first one wrote and says nothing about the file.
        const Outcome again = Execute(Start(folder));
        EXPECT_EQ(again.status, 0) << again.output;
        EXPECT_TRUE(LinesNaming(again.output, name).empty()) << again.output;
        fs::remove_all(folder);
    }
}

INSTANTIATE_TEST_SUITE_P(Damages, HostileFilesTest,
                         ::testing::Values(Damage::RandomBytes, Damage::Truncated, Damage::Empty,
                                           Damage::Folder, Damage::OtherKind, Damage::Huge),
                         rowfall::test::ParamName());

}  // namespace
