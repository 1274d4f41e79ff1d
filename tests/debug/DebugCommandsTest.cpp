// The command line's debug settings, checked against the game's options before anything runs.
#include "debug/DebugCommands.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "debug/SROptions.h"
#include "framework/ItemID.h"

using debugtools::ParseCommands;

namespace {

// Hands out the live registry of the game's options by reference, so the parse tests below resolve
// names and value kinds against the real options and not against a list kept for the tests.
const debugtools::OptionRegistry& Options() {
    return SROptions::Current().registry();
}

}  // namespace

// The parsed value is one int whatever the option's kind: a hero becomes its ItemID number, true
// and off become 1 and 0, and an action carries 0.
struct GoodCase {
    const char* entry;
    const char* member;
    int value;
};

TEST(DebugCommandsTest, ReadsPropertiesAndActions) {
    const GoodCase cases[] = {
        {"Gold", "Gold", 0},
        {"WinGame", "WinGame", 0},
        {"Level=7", "Level", 7},
        {"Level=0", "Level", 0},
        {"HideUI=true", "HideUI", 1},
        {"HideUI=off", "HideUI", 0},
        {"OrthaneID=H", "OrthaneID", static_cast<int>(ItemID::H)},
        {"OrthaneID=601", "OrthaneID", 601},
        {"LevelBonus=2", "LevelBonus", 2},
    };
    for (const GoodCase& c : cases) {
        // Each entry is parsed on its own. The two asserts come before commands[0] is touched,
        // since a refused entry may leave nothing to index.
        const auto r = ParseCommands({c.entry}, Options());
        ASSERT_EQ(r.error, "") << c.entry;
        ASSERT_EQ(r.commands.size(), 1u) << c.entry;
        EXPECT_EQ(r.commands[0].member->name, c.member) << c.entry;
        EXPECT_EQ(r.commands[0].value, c.value) << c.entry;
    }
    // Repeats are kept and the order is the order given: two Golds around a Level make three
    // commands, with Level at index 1.
    const auto several = ParseCommands({"Gold", "Level=3", "Gold"}, Options());
    ASSERT_EQ(several.commands.size(), 3u);
    EXPECT_EQ(several.commands[1].member->name, "Level");
}

// The text in says may be only a part of the message, so a row can name just the piece that
// matters, such as "got 'two'".
struct BadCase {
    const char* entry;
    const char* says;
};

TEST(DebugCommandsTest, RefusesWhatNoOptionTakes) {
    const BadCase cases[] = {
        {"Bogus",
         "unknown debug option 'Bogus' (options: Gold, WinGame, LoseGame, SpawnOrthane, "
         "SkipAdsReward, UnlockFull, OrthaneID, HideUI, Level, LevelBonus)"},
        {"gold", "unknown debug option 'gold'"},
        {"Gold=1", "Gold is an action and takes no value"},
        {"Level", "Level needs a value"},
        {"Level=-1", "Level expects a level index (0 or more), got '-1'"},
        {"Level=two", "got 'two'"},
        {"Level=", "got ''"},
        {"OrthaneID=Gold", "OrthaneID expects a hero"},
        {"OrthaneID=Boss_meo_1", "OrthaneID expects a hero"},
        {"OrthaneID=-3", "OrthaneID expects a hero"},
        {"HideUI=yes", "HideUI expects true or false"},
    };
    for (const BadCase& c : cases) {
        // A valid Gold stands before the bad entry, so the error must come through even when an
        // earlier entry parses well.
        const auto r = ParseCommands({"Gold", c.entry}, Options());
        EXPECT_NE(r.error.find(c.says), std::string::npos) << c.entry << ": " << r.error;
    }
}

// Profile settings wait for the profile, the others for the game scene, in the order given: a
// later setting never overtakes an earlier one.
TEST(DebugCommandsTest, NothingRunsBeforeWhatItNeedsStands) {
    std::vector<std::string> ran;
    debugtools::OptionRegistry options;
    // Each action only writes down its name, which makes ran a record of what was executed and in
    // which order.
    options.AddAction("Early", "Test", debugtools::OptionNeeds::Profile, [&] { ran.push_back("Early"); });
    options.AddAction("Late", "Test", debugtools::OptionNeeds::GameScene, [&] { ran.push_back("Late"); });
    const auto r = ParseCommands({"Early", "Late", "Early"}, options);
    ASSERT_EQ(r.error, "");
    debugtools::CommandRunner runner(r.commands);
    // No scene at all: neither the profile nor the game scene stands.
    runner.Tick();
    EXPECT_TRUE(ran.empty());
    // Pending names every waiting command, the repeated Early included, so nothing was dropped or
    // merged while waiting.
    EXPECT_EQ(runner.Pending(), "Early, Late, Early");
}
