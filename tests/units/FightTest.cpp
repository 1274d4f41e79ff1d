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

class FightTest : public EngineTest {};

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
    scene.Build();
    ArmedFight::Arm();
    FightResult r = scene.Run();
    engine::Engine::Reset();
    return r;
}

TEST_F(FightTest, SeededFightRepeatsExactly) {
    const FightResult first = RunFight(5, 8, 42);
    const FightResult second = RunFight(5, 8, 42);
    ASSERT_TRUE(first.finished()) << first.Summary();
    EXPECT_EQ(first.Summary(), second.Summary());
    EXPECT_EQ(first.frames, second.frames);
    EXPECT_EQ(first.deaths, second.deaths);
    EXPECT_GT(first.deaths, 0);
    EXPECT_EQ(first.deadInPool, first.deaths) << "every dead unit is back in its pool";
}

struct PinnedFight {
    const char* name;
    int heroes;  // 0: the armed line-up
    int enemies;
    int columns;
    uint64_t seed;
    const char* outcome;
};

// The summary plus what finer drift would move first: the survivors' hit points and the deaths.
std::string Outcome(const FightResult& r) {
    std::string out = r.Summary() + " hp [";
    for (size_t i = 0; i < r.survivors.size(); ++i) out += (i ? " " : "") + std::to_string(r.survivors[i].hp);
    return out + "] deaths " + std::to_string(r.deaths);
}

class PinnedFightTest : public EngineTest, public ::testing::WithParamInterface<PinnedFight> {};

TEST_P(PinnedFightTest, OutcomeStaysAsPinned) {
    const PinnedFight& p = GetParam();
    const FightResult r = p.heroes ? RunFight(p.heroes, p.enemies, p.seed, p.columns) : RunArmedFight(p.seed);
    EXPECT_EQ(Outcome(r), p.outcome);
}

constexpr PinnedFight kPinned[] = {
    {"Small1", 5, 8, 5, 1,
     "winner Enemy survivors 6 [A(0, 7) H(1, 7) B(2, 7) I(3, 7) B(1, 8) I(2, 8)] frames 1823 hp [170 22 156 "
     "266 348 350] deaths 7"},
    {"Small42", 5, 8, 5, 42,
     "winner Enemy survivors 7 [A(0, 7) H(1, 7) B(2, 7) I(3, 7) H(0, 8) B(1, 8) I(2, 8)] frames 1941 hp [135 "
     "116 306 390 96 19 314] deaths 6"},
    {"Small7", 5, 8, 5, 7,
     "winner Enemy survivors 6 [A(0, 7) H(1, 7) B(2, 7) I(3, 7) B(1, 8) I(2, 8)] frames 1887 hp [170 180 160 "
     "297 272 360] deaths 7"},
    {"Full20", 15, 40, 5, 20,
     "winner Player survivors 15 [A(0, 0) H(1, 0) B(2, 0) I(3, 0) C(4, 0) J(0, 1) D(1, 1) K(2, 1) E(3, 1) "
     "L(4, 1) F(0, 2) S(1, 2) G(2, 2) T(3, 2) M(4, 2)] frames 795 hp [120 80 260 180 580 390 1300 850 2800 "
     "1900 5798 4080 13946 9100 29968] deaths 40"},
    {"Full3", 15, 40, 5, 3,
     "winner Player survivors 15 [A(0, 0) H(1, 0) B(2, 0) I(3, 0) C(4, 0) J(0, 1) D(1, 1) K(2, 1) E(3, 1) "
     "L(4, 1) F(0, 2) S(1, 2) G(2, 2) T(3, 2) M(4, 2)] frames 862 hp [120 80 260 180 580 390 1300 850 2800 "
     "1900 6028 4016 13990 9090 29838] deaths 40"},
    {"Wide20", 30, 80, 10, 20,
     "winner Player survivors 30 [A(0, 0) H(1, 0) B(2, 0) I(3, 0) C(4, 0) J(5, 0) D(6, 0) K(7, 0) E(8, 0) "
     "L(9, 0) F(0, 1) S(1, 1) G(2, 1) T(3, 1) M(4, 1) U(5, 1) N(6, 1) V(7, 1) O(8, 1) W(9, 1) P(0, 2) H(1, "
     "2) A(2, 2) I(3, 2) B(4, 2) J(5, 2) C(6, 2) K(7, 2) D(8, 2) L(9, 2)] frames 722 hp [120 80 260 180 580 "
     "390 1300 850 2800 1900 6200 4100 14000 9100 30000 20000 66000 44000 140000 97000 319958 70 54 180 260 "
     "390 580 850 1300 1900] deaths 80"},
    {"Armed20", 0, 0, 5, 20,
     "winner Player survivors 15 [H(0, 0) I(1, 0) J(2, 0) K(3, 0) L(4, 0) S(0, 1) T(1, 1) U(2, 1) V(3, 1) "
     "W(4, 1) A(0, 2) B(1, 2) C(2, 2) D(3, 2) E(4, 2)] frames 404 hp [80 180 390 850 1900 4100 9100 20000 "
     "44000 97000 120 260 580 1300 2800] deaths 40"},
    {"Armed5", 0, 0, 5, 5,
     "winner Player survivors 15 [H(0, 0) I(1, 0) J(2, 0) K(3, 0) L(4, 0) S(0, 1) T(1, 1) U(2, 1) V(3, 1) "
     "W(4, 1) A(0, 2) B(1, 2) C(2, 2) D(3, 2) E(4, 2)] frames 552 hp [80 180 390 850 1900 4100 9100 20000 "
     "44000 97000 98 260 580 1300 2800] deaths 40"},
};

INSTANTIATE_TEST_SUITE_P(Seeds, PinnedFightTest, ::testing::ValuesIn(kPinned),
                         [](const ::testing::TestParamInfo<PinnedFight>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
