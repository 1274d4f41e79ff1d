// A whole fight on its own: seeded, it repeats exactly, and every dead unit ends in its pool. The
// outcomes of a few seeds are pinned, so work on the frame loop that changes who wins, who survives
// or how long it takes shows here.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Engine.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/ArmedFight.h"
#include "tools/fight/FightScene.h"

namespace {

// Adds nothing to the engine fixture; it only gives the repeat test its own suite name.
class FightTest : public EngineTest {};

// Resets the engine before and after the fight, so two calls within one test start alike and the
// second can't pick up objects or time from the first. The result is held by value and returned
// after the last reset. Columns sets the width of a row: with 5, the pinned heroes stand at x
// -0.20 to 5.80 in steps of 1.50, then the next row begins 1.00 higher.
FightResult RunFight(int heroes, int enemies, uint64_t seed, int columns = 5) {
    engine::Engine::Reset();
    FightScene scene(FightSetup::LineUp(heroes, enemies, seed, columns));
    FightResult r = scene.Run();
    engine::Engine::Reset();
    return r;
}

FightResult RunArmedFight(uint64_t seed) {
    engine::Engine::Reset();
    FightScene scene(ArmedFight::LineUp(seed));
    // RunFight leaves building to Run, but here it must happen earlier: Arm takes no scene and
    // works on what Build has set up. Arming has to come between building and fighting, so keep
    // these three calls in this order.
    scene.Build();
    ArmedFight::Arm();
    FightResult r = scene.Run();
    engine::Engine::Reset();
    return r;
}

TEST_F(FightTest, SeededFightRepeatsExactly) {
    const FightResult first = RunFight(5, 8, 42);
    const FightResult second = RunFight(5, 8, 42);
    // Two fights that both failed to finish could still agree with each other, so a finished first
    // fight is required before the comparison means anything.
    ASSERT_TRUE(first.finished()) << first.Summary();
    EXPECT_EQ(first.Summary(), second.Summary());
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.deaths, second.deaths);
    // Without a death, the pool check below would pass as 0 equals 0.
    EXPECT_GT(first.deaths, 0);
    EXPECT_EQ(first.deadInPool, first.deaths) << "every dead unit is back in its pool";
}

// One row of the table below. With heroes at 0 only the seed is used to set up the fight, and
// enemies and columns are ignored.
struct PinnedFight {
    // Becomes the last part of the test's name, so it must be unique in the table and use only
    // characters that GoogleTest accepts there, such as letters and digits.
    const char* name;
    int heroes;  // 0: the armed line-up
    int enemies;
    int columns;
    uint64_t seed;
    // The exact text Outcome() must return, compared character by character, spaces included.
    const char* outcome;
};

// The summary plus what finer drift would move first: the survivors' hit points and the deaths.
std::string Outcome(const FightResult& r) {
    // Hit points follow the order of the survivors, with a space before all but the first, as in
    // "hp [170 82 91 266 362 350] deaths 7". With no survivors the brackets stay empty.
    std::string out = r.Summary() + " hp [";
    for (size_t i = 0; i < r.survivors.size(); ++i) out += (i ? " " : "") + std::to_string(r.survivors[i].hp);
    return out + "] deaths " + std::to_string(r.deaths);
}

// Takes one table row as its parameter, so each pinned fight runs and fails as a test of its own.
class PinnedFightTest : public EngineTest, public ::testing::WithParamInterface<PinnedFight> {};

TEST_P(PinnedFightTest, OutcomeStaysAsPinned) {
    const PinnedFight& p = GetParam();
    // Zero heroes selects the armed line-up, which gets its units from ArmedFight and not from the
    // row.
    const FightResult r = p.heroes ? RunFight(p.heroes, p.enemies, p.seed, p.columns) : RunArmedFight(p.seed);
    EXPECT_EQ(Outcome(r), p.outcome);
}

// Fields run name, heroes, enemies, columns, seed, outcome. Deaths and survivors add up to the
// units that began: Small1 has 5 + 8 = 13, of which 6 survive and 7 die. Time is frames divided by
// 60, so 1965 frames give 32.75 s. Armed20 and Armed5 end with the same survivors and hit points
// and differ only in length, 396 against 490 frames. The pieces of each text are joined without a
// separator, so a space at a break has to stay inside the quotes.
constexpr PinnedFight kPinned[] = {
    {"Small1", 5, 8, 5, 1,
     "winner Enemy survivors 6 [Enemy A hp 170 at (4.80, -0.68), Enemy H hp 82 at (3.81, -0.70), Enemy B hp "
     "91 at (4.87, -0.70), Enemy I hp 266 at (4.30, -0.34), Enemy B hp 362 at (4.80, -0.68), Enemy I hp 350 "
     "at (3.81, -0.69)] frames 1965 (32.75 s) hp [170 82 91 266 362 350] deaths 7"},
    {"Small42", 5, 8, 5, 42,
     "winner Enemy survivors 5 [Enemy A hp 121 at (4.81, -0.69), Enemy H hp 166 at (3.81, -0.68), Enemy B hp "
     "297 at (4.81, -0.66), Enemy H hp 96 at (3.82, -0.69), Enemy I hp 352 at (3.81, -0.70)] frames 2156 "
     "(35.93 s) hp [121 166 297 96 352] deaths 8"},
    {"Small7", 5, 8, 5, 7,
     "winner Enemy survivors 7 [Enemy A hp 109 at (3.33, -0.70), Enemy H hp 170 at (5.59, -0.70), Enemy I hp "
     "167 at (5.98, -0.57), Enemy A hp 56 at (5.15, -0.41), Enemy H hp 117 at (2.32, -0.70), Enemy B hp 334 "
     "at (3.32, -0.64), Enemy I hp 380 at (5.58, -0.70)] frames 1726 (28.77 s) hp [109 170 167 56 117 334 "
     "380] deaths 6"},
    {"Full20", 15, 40, 5, 20,
     "winner Player survivors 15 [Player A hp 120 at (-0.20, -0.70), Player H hp 80 at (1.30, -0.70), Player "
     "B hp 260 at (2.80, -0.70), Player I hp 180 at (4.30, -0.70), Player C hp 580 at (5.80, -0.70), Player "
     "J hp 390 at (-0.20, 0.30), Player D hp 1300 at (1.30, 0.30), Player K hp 850 at (2.80, 0.30), Player E "
     "hp 2800 at (4.30, 0.30), Player L hp 1900 at (5.80, 0.30), Player F hp 5984 at (-0.20, 1.30), Player S "
     "hp 4070 at (1.30, 1.30), Player G hp 13978 at (2.80, 1.30), Player T hp 9100 at (4.30, 1.30), Player M "
     "hp 29978 at (5.80, 1.30)] frames 843 (14.05 s) hp [120 80 260 180 580 390 1300 850 2800 1900 5984 4070 "
     "13978 9100 29978] deaths 40"},
    {"Full3", 15, 40, 5, 3,
     "winner Player survivors 15 [Player A hp 120 at (-0.20, -0.70), Player H hp 80 at (1.30, -0.70), Player "
     "B hp 260 at (2.80, -0.70), Player I hp 180 at (4.30, -0.70), Player C hp 580 at (5.80, -0.70), Player "
     "J hp 390 at (-0.20, 0.30), Player D hp 1300 at (1.30, 0.30), Player K hp 850 at (2.80, 0.30), Player E "
     "hp 2800 at (4.30, 0.30), Player L hp 1900 at (5.80, 0.30), Player F hp 6084 at (-0.20, 1.30), Player S "
     "hp 3986 at (1.30, 1.30), Player G hp 13990 at (2.80, 1.30), Player T hp 9080 at (4.30, 1.30), Player M "
     "hp 29846 at (5.80, 1.30)] frames 874 (14.57 s) hp [120 80 260 180 580 390 1300 850 2800 1900 6084 3986 "
     "13990 9080 29846] deaths 40"},
    {"Wide20", 30, 80, 10, 20,
     "winner Player survivors 30 [Player A hp 120 at (-0.20, -0.70), Player H hp 80 at (1.30, -0.70), Player "
     "B hp 260 at (2.80, -0.70), Player I hp 180 at (4.30, -0.70), Player C hp 580 at (5.80, -0.70), Player "
     "J hp 390 at (7.30, -0.70), Player D hp 1300 at (8.80, -0.70), Player K hp 850 at (10.30, -0.70), "
     "Player E hp 2800 at (11.80, -0.70), Player L hp 1900 at (13.30, -0.70), Player F hp 6200 at (-0.20, "
     "0.30), Player S hp 4100 at (1.30, 0.30), Player G hp 14000 at (2.80, 0.30), Player T hp 9100 at (4.30, "
     "0.30), Player M hp 30000 at (5.80, 0.30), Player U hp 20000 at (7.30, 0.30), Player N hp 66000 at "
     "(8.80, 0.30), Player V hp 44000 at (10.30, 0.30), Player O hp 140000 at (11.80, 0.30), Player W hp "
     "97000 at (13.30, 0.30), Player P hp 319968 at (-0.20, 1.30), Player H hp 26 at (1.30, 1.30), Player A "
     "hp 88 at (2.80, 1.30), Player I hp 180 at (4.30, 1.30), Player B hp 260 at (5.80, 1.30), Player J hp "
     "380 at (7.30, 1.30), Player C hp 580 at (8.80, 1.30), Player K hp 850 at (10.30, 1.30), Player D hp "
     "1300 at (11.80, 1.30), Player L hp 1900 at (13.30, 1.30)] frames 698 (11.63 s) hp [120 80 260 180 580 "
     "390 1300 850 2800 1900 6200 4100 14000 9100 30000 20000 66000 44000 140000 97000 319968 26 88 180 260 "
     "380 580 850 1300 1900] deaths 80"},
    {"Armed20", 0, 0, 5, 20,
     "winner Player survivors 15 [Player H hp 80 at (-0.20, -0.70), Player I hp 180 at (1.30, -0.70), Player "
     "J hp 390 at (2.80, -0.70), Player K hp 850 at (4.30, -0.70), Player L hp 1900 at (5.80, -0.70), Player "
     "S hp 4100 at (-0.20, 0.30), Player T hp 9100 at (1.30, 0.30), Player U hp 20000 at (2.80, 0.30), "
     "Player V hp 44000 at (4.30, 0.30), Player W hp 97000 at (5.80, 0.30), Player A hp 120 at (-0.20, "
     "1.30), Player B hp 260 at (1.30, 1.30), Player C hp 580 at (2.80, 1.30), Player D hp 1300 at (4.30, "
     "1.30), Player E hp 2800 at (5.80, 1.30)] frames 396 (6.60 s) hp [80 180 390 850 1900 4100 9100 20000 "
     "44000 97000 120 260 580 1300 2800] deaths 40"},
    {"Armed5", 0, 0, 5, 5,
     "winner Player survivors 15 [Player H hp 80 at (-0.20, -0.70), Player I hp 180 at (1.30, -0.70), Player "
     "J hp 390 at (2.80, -0.70), Player K hp 850 at (4.30, -0.70), Player L hp 1900 at (5.80, -0.70), Player "
     "S hp 4100 at (-0.20, 0.30), Player T hp 9100 at (1.30, 0.30), Player U hp 20000 at (2.80, 0.30), "
     "Player V hp 44000 at (4.30, 0.30), Player W hp 97000 at (5.80, 0.30), Player A hp 120 at (-0.20, "
     "1.30), Player B hp 260 at (1.30, 1.30), Player C hp 580 at (2.80, 1.30), Player D hp 1300 at (4.30, "
     "1.30), Player E hp 2800 at (5.80, 1.30)] frames 490 (8.17 s) hp [80 180 390 850 1900 4100 9100 20000 "
     "44000 97000 120 260 580 1300 2800] deaths 40"},
};

// Makes one test per row, so a new row in the table needs no other change here.
INSTANTIATE_TEST_SUITE_P(Seeds, PinnedFightTest, ::testing::ValuesIn(kPinned),
                         [](const ::testing::TestParamInfo<PinnedFight>& info) {
                             // Names each test after its row, for example Small42, instead of its
                             // index, so a failure shows which fight drifted and inserting a row
                             // doesn't rename the others.
                             return std::string(info.param.name);
                         });

}  // namespace
