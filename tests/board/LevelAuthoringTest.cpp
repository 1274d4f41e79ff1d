// The level database's authoring check, over the shipped asset and over records that cannot play.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "board/LevelAuthoring.h"
#include "board/LevelPrefab.h"
#include "data/CharacterDataManager.h"
#include "data/GridCreator.h"
#include "data/ItemType.h"
#include "engine/core/Resources.h"
#include "units/Slot.h"

namespace {

class LevelAuthoringTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Resources::SetRoot({});
        // With no instance set, the next call to Instance brings back the shipped data, so records
        // made by another test cannot leak in.
        CharacterDataManager::SetInstance(nullptr);
        GridCreator::SetInstance(nullptr);
    }
    void TearDown() override {
        // Puts the singletons back, so tests that run later in this process start from the shipped
        // data too.
        CharacterDataManager::SetInstance(nullptr);
        GridCreator::SetInstance(nullptr);
    }
    static LevelData Record(int level, std::vector<int> rows) {
        LevelData d;
        d.level = level;
        for (size_t i = 0; i < rows.size(); ++i) {
            d.doiHinh.quanIDs.push_back(ItemID::A);
            // Spreads the units over five columns and takes each row from the list. Rows 7, 18, 28
            // give cells (0, 7), (1, 18) and (2, 28); a sixth unit would be in column 0 again.
            d.doiHinh.quanSlots.emplace_back(static_cast<int>(i % 5), rows[i]);
        }
        return d;
    }
};

TEST_F(LevelAuthoringTest, TheShippedAssetPassesAndShipsWhatTheCheckDerives) {
    const GridCreator& shipped = GridCreator::Instance();
    // The check fills in missing values in the object it is given, so it runs on a copy. Equal
    // fields afterwards show that the shipped asset already holds what the check would derive.
    GridCreator checked = shipped;
    EXPECT_EQ(CheckGridCreator(checked, CharacterDataManager::Instance()), std::vector<std::string>{});
    EXPECT_EQ(checked.meelesMergeOrder, shipped.meelesMergeOrder);
    EXPECT_EQ(checked.rangesMergeOrder, shipped.rangesMergeOrder);
    EXPECT_EQ(checked.bosses, shipped.bosses);
    EXPECT_EQ(checked.goldMerge, shipped.goldMerge);
    EXPECT_EQ(checked.listPlayerQuanID, shipped.listPlayerQuanID);
}

TEST_F(LevelAuthoringTest, TheShippedLevelsCoverTheWaveBandsAndTheBonusLevelsHaveMergeLines) {
    const GridCreator& g = GridCreator::Instance();
    // The loops below would pass on an empty list, so the sizes are required first.
    ASSERT_GE(g.levelDatas.size(), 30u);
    ASSERT_GE(g.levelBonusDatas.size(), 3u);
    std::set<int> wavesUsed;
    for (const LevelData& d : g.levelDatas)
        for (const int2& c : d.doiHinh.quanSlots) wavesUsed.insert(LevelPrefab::WaveOfRow(c.y));
    // Comparing whole sets also fails if a row maps to a number outside 0 to 5.
    EXPECT_EQ(wavesUsed, (std::set<int>{0, 1, 2, 3, 4, 5}));
    for (const LevelBonusData& b : g.levelBonusDatas) {
        const DoiHinh& f = b.levelBonusDoiHinh;
        std::vector<ItemID> heroes, enemies;
        for (size_t i = 0; i < f.quanIDs.size(); ++i)
            (f.quanSlots[i].y < Slot::Area_Y ? heroes : enemies).push_back(f.quanIDs[i]);
        EXPECT_FALSE(enemies.empty()) << "bonus level " << b.level;
        // A hero without a second one of its kind could never be part of a merge line.
        for (ItemID id : heroes)
            EXPECT_GE(std::count(heroes.begin(), heroes.end(), id), 2)
                << "bonus level " << b.level << " hero alone";
    }
}

TEST_F(LevelAuthoringTest, GoldValuesFollowTheBaseHeroPrices) {
    EXPECT_EQ(GoldMergeValue(0), 288);
    EXPECT_EQ(GoldMergeValue(1), 704);
    EXPECT_EQ(GoldMergeValue(2), 1920);
    EXPECT_EQ(GoldMergeValue(3), 5888);
    EXPECT_EQ(GoldMergeValue(4), 19968);
    // A value already listed stays; a missing one is derived.
    GridCreator g;
    // A is listed at 1, not the 288 that would be derived for it, so the check overwriting it
    // would be noticed.
    g.goldMerge = {{ItemID::A, 1}};
    CheckGridCreator(g, CharacterDataManager::Instance());
    EXPECT_EQ(g.goldMerge.front(), ItemValue(ItemID::A, 1));
    // C is the third melee hero, so its missing entry gets the value of step 2, 1920.
    EXPECT_NE(std::find(g.goldMerge.begin(), g.goldMerge.end(), ItemValue(ItemID::C, 1920)),
              g.goldMerge.end());
}

struct BadRecord {
    const char* name;
    std::vector<std::vector<int>> levels;  // rows of each record, levels 0, 1, ...
    // The exact messages in the order they are reported; empty for a record that can play.
    std::vector<std::string> errors;
};

class LevelAuthoringBad : public LevelAuthoringTest, public ::testing::WithParamInterface<BadRecord> {};

TEST_P(LevelAuthoringBad, ReportsRecordsThatCannotPlay) {
    const BadRecord& c = GetParam();
    GridCreator g;
    for (size_t i = 0; i < c.levels.size(); ++i)
        g.levelDatas.push_back(Record(static_cast<int>(i), c.levels[i]));
    // Records are numbered by their index, so this case needs its second record set back to level
    // 0 to make the duplicate.
    if (std::string(c.name) == "TwoRecordsOfOneLevel") g.levelDatas.back().level = 0;
    EXPECT_EQ(CheckGridCreator(g, CharacterDataManager::Instance()), c.errors);
}

// Rows 8, 18, 28 and 38 fall into waves 0, 1, 2 and 3, so leaving out 28 leaves wave 2 empty,
// which is an error, while starting at 18 is allowed. Row 14 lies between two bands. Rows 5 and 8
// give one early enemy but still a wave; rows 4 and 6 give no wave at all, hence two messages.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelAuthoringBad,
    ::testing::Values(BadRecord{"Sound", {{7, 18, 28}}, {}},
                      BadRecord{"GapRow", {{7, 14}}, {"Loi doi hinh enemy level 0"}},
                      BadRecord{"RowFiftyTwo", {{7, 18, 28, 38, 48, 52}}, {"Loi doi hinh enemy level 0"}},
                      BadRecord{"RowsBeforeTheFirstWave", {{5, 8}}, {"Enemy before the first wave level 0"}},
                      BadRecord{"HighestRowBeforeTheWaves",
                                {{4, 6}},
                                {"Enemy before the first wave level 0", "No wave level 0"}},
                      BadRecord{"EmptyMiddleBand", {{8, 18, 38}}, {"Empty wave 2 level 0"}},
                      BadRecord{"EmptyFirstBandIsFine", {{18}}, {}},
                      BadRecord{"TwoRecordsOfOneLevel", {{8}, {9}}, {"Level record twice 0"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
