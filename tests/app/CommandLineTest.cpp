// The executables as a user runs them: exit codes and what they print for help, bad options, a
// data folder that cannot be used and a display that cannot be opened.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testsupport::CommandOutcome;

// Runs the command in `dir` with the environment prefix (e.g. "DISPLAY=:1").
Outcome Execute(const std::string& env, const std::string& command, const fs::path& dir) {
    const std::string line =
        "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " + env + " " + command;
    return testsupport::RunCommand(line);
}

int Count(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class CommandLineTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(dir);
        std::ofstream(dir / "a-file") << "x";
    }
    void TearDown() override { fs::remove_all(dir); }
    const fs::path dir = fs::temp_directory_path() / ("rowfall-cli-" + std::to_string(getpid()));
};

TEST_F(CommandLineTest, EachCommandExitsAndSaysAsDocumented) {
    const std::string rowfall = ROWFALL_EXE, artgen = ARTGEN_EXE, inspect = SAVE_INSPECT_EXE;
    const std::string data = " --data-dir '" + (dir / "data").string() + "'";
    struct Case {
        const char* what;
        std::string env, command;
        int status;
        const char* says;  // printed exactly once
    } cases[] = {
        {"help names the viewers", "", rowfall + " --help", 0, "fight  the seeded test fight"},
        {"an unknown viewer lists the viewers", "", rowfall + " --viewer nope", 2, "(viewers: fight)"},
        {"an empty viewer is refused", "", rowfall + " --viewer ''", 2, "viewers: fight"},
        {"a data folder that is a file", "", rowfall + " --headless --frames 1 --data-dir a-file", 2,
         "cannot use the data folder"},
        {"a data folder under a file", "", rowfall + " --headless --frames 1 --data-dir a-file/sub", 2,
         "cannot use the data folder"},
        {"headless starts at the splash", "", rowfall + " --headless --frames 3" + data, 0,
         "scene SplashScene"},
        {"autoplay wants a number of levels", "", rowfall + " --headless --autoplay none", 2,
         "--autoplay expects a number of levels"},
        {"autoplay cut short by --frames fails", "", rowfall + " --headless --autoplay 3 --frames 100" + data,
         1, "autoplay 0 of 3 levels"},
        {"a display that cannot be opened", "DISPLAY=:987", rowfall + " --frames 2" + data, 0,
         "no display (the display cannot be opened), running headless"},
        {"artgen help", "", artgen + " --help", 0, "usage: artgen DIR"},
        {"artgen with an option for a folder", "", artgen + " --bogus", 2, "usage: artgen DIR"},
        {"save-inspect help", "", inspect + " --help", 0, "usage: save-inspect FILE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Outcome r = Execute(c.env, c.command, dir);
        EXPECT_EQ(r.status, c.status) << r.output;
        EXPECT_EQ(Count(r.output, c.says), 1) << r.output;
    }
    EXPECT_FALSE(fs::exists(dir / "--help")) << "artgen made a folder of its option";
    EXPECT_FALSE(fs::exists(dir / "--bogus"));
}

TEST_F(CommandLineTest, AnUnopenableDisplayPrintsOneLineAndNothingFromBelowSdl) {
    const Outcome r = Execute("DISPLAY=:987", std::string(ROWFALL_EXE) + " --frames 2 --data-dir data", dir);
    ASSERT_EQ(r.status, 0) << r.output;
    // The line, then the headless run's own summary; no library noise.
    EXPECT_EQ(Count(r.output, "\n"), 2) << r.output;
}

// A copy of the game without the platform library beside it: a window start says so in one line and
// stops; a headless run never needs the library.
TEST_F(CommandLineTest, AMissingPlatformLibraryStopsOnlyTheWindowStart) {
    const fs::path alone = dir / "alone";
    fs::create_directories(alone);
    fs::copy_file(ROWFALL_EXE, alone / "rowfall");
    const std::string exe = "'" + (alone / "rowfall").string() + "'";
    const Outcome window = Execute("DISPLAY=:987", exe + " --frames 2 --data-dir data", dir);
    EXPECT_EQ(window.status, 3) << window.output;
    EXPECT_EQ(Count(window.output, "\n"), 1) << window.output;
    EXPECT_EQ(Count(window.output, "librowfall_platform.so"), 1) << window.output;
    const Outcome headless = Execute("", exe + " --headless --frames 2 --data-dir data", dir);
    EXPECT_EQ(headless.status, 0) << headless.output;
    EXPECT_EQ(Count(headless.output, "2 frames headless"), 1) << headless.output;
}

TEST_F(CommandLineTest, TheFightViewerKeepsItsLogInTheDataFolder) {
    const Outcome r =
        Execute("", std::string(ROWFALL_EXE) + " --viewer fight --headless --seed 3 --data-dir data", dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_TRUE(fs::exists(dir / "data" / "rowfall.log"));
}

// The scripted player from a fresh data folder: past the consent popup, three levels, one line each,
// and the same lines again under the same seed. The lines are pinned too: every build type (the
// sanitizer build, the optimised ones) runs this test, so a run that depends on the optimiser, on heap
// addresses or on memory left unset shows up as a different line. Update them only when a change to
// the game's rules moves them on purpose.
TEST_F(CommandLineTest, AutoplayPlaysTheLevelsItIsAskedForAndRepeatsUnderItsSeed) {
    struct Level {
        int index;
        bool won;
        int reward, gold;
        long frames;
    };
    auto run = [&](const std::string& folder, std::vector<std::string>* lines) {
        const Outcome r = Execute(
            "", std::string(ROWFALL_EXE) + " --headless --autoplay 3 --seed 1 --data-dir " + folder, dir);
        EXPECT_EQ(r.status, 0) << r.output;
        std::istringstream in(r.output);
        const std::regex pattern(R"(level (\d+) (win|lose) reward (\d+) gold (\d+) frames (\d+))");
        std::vector<Level> levels;
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (!std::regex_match(line, m, pattern)) continue;
            lines->push_back(line);
            levels.push_back(
                {std::stoi(m[1]), m[2] == "win", std::stoi(m[3]), std::stoi(m[4]), std::stol(m[5])});
        }
        EXPECT_EQ(Count(r.output, "autoplay 3 of 3 levels"), 1) << r.output;
        return levels;
    };
    std::vector<std::string> first, second;
    const std::vector<Level> levels = run("a", &first);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_EQ(levels[0].index, 1) << "a fresh profile starts at the first level";
    for (size_t i = 0; i < levels.size(); ++i) {
        SCOPED_TRACE("line " + first[i]);
        EXPECT_GT(levels[i].reward, 0);
        EXPECT_GE(levels[i].gold, 0);
        EXPECT_GT(levels[i].frames, 60) << "a level takes more than a second";
        // A win moves on to the next level, a loss plays the same one again.
        if (i > 0) {
            EXPECT_EQ(levels[i].index, levels[i - 1].index + (levels[i - 1].won ? 1 : 0));
        }
    }
    const std::vector<std::string> pinned = {
        "level 1 win reward 1300 gold 1558 frames 2576",
        "level 2 win reward 1800 gold 2089 frames 1474",
        "level 3 win reward 2300 gold 2459 frames 969",
    };
    EXPECT_EQ(first, pinned) << "seed 1 plays the same levels in every build";
    run("b", &second);
    EXPECT_EQ(first, second) << "the same seed plays the same levels";
}

// The analytics files after three scripted levels: the game's own record holds every call either
// way; the analytics service's file follows the consent answer.
TEST_F(CommandLineTest, AutoplayAnalyticsFollowTheConsentAnswer) {
    // Event name -> the levels it was sent for, from one JSON-lines file.
    auto levels = [](const fs::path& file, const char* event, const char* nameKey, bool serviceFile) {
        std::vector<int> out;
        std::ifstream in(file);
        const std::regex level(R"("level":(\d+))");
        for (std::string line; std::getline(in, line);) {
            if (serviceFile && line.find(R"("type":"event")") == std::string::npos) continue;
            if (line.find(std::string("\"") + nameKey + "\":\"" + event + "\"") == std::string::npos)
                continue;
            std::smatch m;
            if (std::regex_search(line, m, level)) out.push_back(std::stoi(m[1]));
        }
        return out;
    };
    for (const bool agree : {true, false}) {
        SCOPED_TRACE(agree ? "agree" : "decline");
        const std::string folder = agree ? "agreed" : "declined";
        const Outcome r = Execute("",
                                  std::string(ROWFALL_EXE) + " --headless --autoplay 3 --seed 1 --consent " +
                                      (agree ? "agree" : "decline") + " --data-dir " + folder,
                                  dir);
        ASSERT_EQ(r.status, 0) << r.output;
        const fs::path record = dir / folder / "analytics.jsonl";
        const fs::path service = dir / folder / "analytics_events.jsonl";
        std::vector<int> started = levels(record, "level_start", "event", false);
        std::sort(started.begin(), started.end());
        std::vector<int> ended = levels(record, "level_win", "event", false);
        for (int l : levels(record, "level_lose", "event", false)) ended.push_back(l);
        std::sort(ended.begin(), ended.end());
        ASSERT_EQ(started.size(), 3u) << "one start per level";
        EXPECT_EQ(ended, started) << "each level ends once, won or lost";

        std::vector<int> collectedStarts = levels(service, "level_start", "name", true);
        std::sort(collectedStarts.begin(), collectedStarts.end());
        std::vector<int> collectedEnds = levels(service, "level_win", "name", true);
        for (int l : levels(service, "level_lose", "name", true)) collectedEnds.push_back(l);
        std::sort(collectedEnds.begin(), collectedEnds.end());
        if (agree) {
            EXPECT_EQ(collectedStarts, started);
            EXPECT_EQ(collectedEnds, ended);
        } else {
            std::ifstream in(service);
            std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            EXPECT_EQ(Count(all, R"("type":"event")"), 0) << "nothing is collected after a decline";
        }
    }
}

}  // namespace
