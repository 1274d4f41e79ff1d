// The random player as CI runs it: ten thousand frames of presses, drags, Back and popups opened
// through the manager, every rule checked after each frame; and the same seed plays the same run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testsupport::CommandOutcome;

Outcome Execute(const std::string& command) {
    return testsupport::RunCommand(command);
}

class MonkeyTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(dir); }
    Outcome Monkey(int frames, int seed, const std::string& folder) const {
        return Execute(std::string(ROWFALL_EXE) + " --headless --monkey " + std::to_string(frames) +
                       " --seed " + std::to_string(seed) + " --data-dir '" + (dir / folder).string() + "'");
    }
    static std::string Summary(const std::string& output) {
        std::istringstream in(output);
        for (std::string line; std::getline(in, line);)
            if (line.starts_with("rowfall: monkey ")) return line;
        return {};
    }
    const fs::path dir = fs::temp_directory_path() / ("rowfall-monkey-" + std::to_string(::getpid()));
};

TEST_F(MonkeyTest, TenThousandFramesBreakNoRuleAndReachTheLevelsAndThePopups) {
    const Outcome r = Monkey(10000, 7, "a");
    ASSERT_EQ(r.status, 0) << r.output;
    const std::string summary = Summary(r.output);
    std::smatch m;
    ASSERT_TRUE(std::regex_search(
        summary, m,
        std::regex(R"(monkey 10000 frames, seed 7: (\d+) presses \((\d+) drags\), (\d+) )"
                   R"(Back, (\d+) popups opened \[([^\]]*)\] of the templates )"
                   R"(\[([^\]]*)\], popups seen open \[([^\]]*)\], (\d+) game scene loads)")))
        << r.output;
    EXPECT_GT(std::stoi(m[1]), 500);
    EXPECT_GT(std::stoi(m[2]), 200);
    EXPECT_GT(std::stoi(m[3]), 50);
    EXPECT_GT(std::stoi(m[4]), 20);
    // Past the consent popup and through more than one level.
    EXPECT_GE(std::stoi(m[8]), 2);
    // The popups with templates include the game scene's own (the wheel among them).
    const std::string templates = " " + m[6].str() + " ";
    EXPECT_NE(templates.find(" 21 "), std::string::npos) << summary;
    std::istringstream seen(m[7].str());
    int kinds = 0;
    for (std::string id; seen >> id;) ++kinds;
    EXPECT_GE(kinds, 5) << summary;
}

TEST_F(MonkeyTest, TheSameSeedPlaysTheSameRun) {
    const Outcome a = Monkey(3000, 11, "a");
    const Outcome b = Monkey(3000, 11, "b");
    ASSERT_EQ(a.status, 0) << a.output;
    EXPECT_EQ(Summary(a.output), Summary(b.output));
    EXPECT_NE(Summary(a.output), Summary(Monkey(3000, 12, "c").output)) << "another seed, another run";
}

}  // namespace
