// --debug as a user gives it: checked before the game starts, applied once the game is up. A
// shipping build (debug tools off) does not know the option.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "tests/support/RunCommand.h"

namespace fs = std::filesystem;

namespace {

using Outcome = testsupport::CommandOutcome;

Outcome RunGame(const std::string& args, const fs::path& dir) {
    const std::string line = "cd '" + dir.string() + "' && env -u DISPLAY -u WAYLAND_DISPLAY " +
                             std::string(ROWFALL_EXE) + " " + args;
    return testsupport::RunCommand(line);
}

class DebugCommandLineTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(dir); }
    void TearDown() override {
        User::ResetInstance();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    // The profile the run saved in the folder.
    int SavedGold(const std::string& folder) const {
        engine::Application::SetPersistentDataPath(dir / folder);
        engine::PlayerPrefs::Reload();
        User::ResetInstance();
        User::Instance().Init();
        return User::Instance().Get(ItemID::Gold);
    }
    const fs::path dir = fs::temp_directory_path() / ("rowfall-debug-cli-" + std::to_string(getpid()));
};

#ifdef ROWFALL_DEBUG_TOOLS

// A fresh profile starts with 512 gold; headless nobody answers the consent popup, and the gold
// needs only the profile.
TEST_F(DebugCommandLineTest, AnActionChangesTheSavedProfile) {
    const Outcome r = RunGame("--headless --frames 30 --debug Gold --data-dir fresh", dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(SavedGold("fresh"), 512 + 999999999);
    EXPECT_EQ(r.output.find("not applied"), std::string::npos) << r.output;
}

// A setting for the game scene that never stands is reported as not applied.
TEST_F(DebugCommandLineTest, WhatNeverRanIsNamed) {
    const Outcome r =
        RunGame("--headless --frames 5 --debug HideUI=true --debug Level=3 --data-dir fresh", dir);
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("--debug not applied (the game never got that far): Level=3"), std::string::npos)
        << r.output;
}

TEST_F(DebugCommandLineTest, AnUnknownNameOrABadValueStopsBeforeTheGame) {
    struct Case {
        const char* args;
        const char* says;
    } cases[] = {
        {"--debug Bogus",
         "unknown debug option 'Bogus' (options: Gold, WinGame, LoseGame, SpawnOrthane, "
         "SkipAdsReward, UnlockFull, OrthaneID, HideUI, Level, LevelBonus)"},
        {"--debug Level=-2", "Level expects a level index (0 or more), got '-2'"},
        {"--debug OrthaneID=Gold", "OrthaneID expects a hero of either merge line, got 'Gold'"},
        {"--debug", "--debug needs a value"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const Outcome r = RunGame(std::string("--headless --frames 5 --data-dir d ") + c.args, dir);
        EXPECT_EQ(r.status, 2) << r.output;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << r.output;
        EXPECT_FALSE(fs::exists(dir / "d" / "rowfall.log")) << "the game did not start";
    }
}

#else

TEST_F(DebugCommandLineTest, AShippingBuildHasNoDebugOption) {
    const Outcome r = RunGame("--headless --frames 5 --debug Gold --data-dir d", dir);
    EXPECT_EQ(r.status, 2) << r.output;
    EXPECT_NE(r.output.find("unknown option '--debug'"), std::string::npos) << r.output;
}

#endif

}  // namespace
