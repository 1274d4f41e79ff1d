// The rules the kill driver holds each killed run to: each must catch the loss it is there for, and
// none may fail a run that only played on.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "data/UserData.h"
#include "tools/kills/Ledger.h"

namespace {

using kills::LevelLine;
using kills::Snapshot;

// The profile after `bought` heroes of each kind, with this gold, at this level.
Snapshot After(int level, std::int64_t gold, int bought) {
    const std::int64_t price = UserData::BaseGold + std::int64_t{UserData::GoldInc} * bought;
    return Snapshot{level, gold, 2 * kills::SpentAtPrice(price)};
}

TEST(LedgerTest, ReadsTheScriptedPlayersLevelLine) {
    const auto line = kills::ParseLevelLine("level 12 lose reward 300 gold 4567 frames 1234");
    ASSERT_TRUE(line.has_value());
    EXPECT_EQ(line->level, 12);
    EXPECT_FALSE(line->won);
    EXPECT_EQ(line->gold, 4567);
    EXPECT_FALSE(kills::ParseLevelLine("level 12 lose reward 300 gold 4567 fra").has_value());
    EXPECT_FALSE(kills::ParseLevelLine("memory after 20 levels peak 80 MiB").has_value());
}

TEST(LedgerTest, PricesAddUpToWhatTheHeroesCost) {
    EXPECT_EQ(kills::SpentAtPrice(UserData::BaseGold), 0);
    EXPECT_EQ(kills::SpentAtPrice(UserData::BaseGold + UserData::GoldInc), UserData::BaseGold);
    EXPECT_EQ(kills::SpentAtPrice(UserData::BaseGold + 3 * UserData::GoldInc),
              3 * UserData::BaseGold + 3 * UserData::GoldInc);
}

// Each case: the profile an earlier kill left, what the killed run printed, what it left now.
TEST(LedgerTest, EachRuleCatchesItsLossAndOnlyThat) {
    struct Case {
        const char* name;
        std::vector<LevelLine> lines;
        std::optional<Snapshot> now;
        const char* broken;  // a fragment of the complaint, or null when the rules hold
    };
    const Snapshot before = After(4, 1000, 2);
    const Case cases[] = {
        {"played on and bought a hero of each kind", {{5, true, 2500}}, After(5, 2500 - 2 * 544, 3), nullptr},
        {"lost the level in progress", {}, before, nullptr},
        {"lost a level and replays it", {{5, false, 1300}}, After(4, 1300, 2), nullptr},
        {"the profile vanished", {}, std::nullopt, "gone or unreadable"},
        {"a reported level was undone", {{5, true, 2500}, {6, true, 3000}}, After(4, 3000, 2), "went back"},
        {"an earlier kill's level was undone", {}, After(3, 1000, 2), "went back"},
        {"the reward was lost", {{5, true, 2500}}, After(5, 1000, 2), "below"},
        {"gold paid without the hero's price raised", {}, After(4, 1000 - 544, 2), "worth fell"},
        {"a level jumped ahead", {}, After(6, 1000, 2), "past the level in progress"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        kills::Ledger ledger;
        ASSERT_EQ(ledger.Check(before, {}), "");
        const std::string broken = ledger.Check(c.now, c.lines);
        if (c.broken)
            EXPECT_NE(broken.find(c.broken), std::string::npos) << broken;
        else
            EXPECT_EQ(broken, "");
    }
}

TEST(LedgerTest, NoProfileIsFineOnlyUntilTheFirstOneIsWritten) {
    kills::Ledger ledger;
    EXPECT_EQ(ledger.Check(std::nullopt, {}), "") << "killed before the first save";
    EXPECT_NE(ledger.Check(std::nullopt, {{1, true, 800}}), "") << "a level was reported";
}

}  // namespace
