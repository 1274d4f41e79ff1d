// A whole fight on its own: seeded, it repeats exactly, and every dead unit ends in its pool.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"

namespace {

class FightTest : public EngineTest {};

FightResult RunFight(int heroes, int enemies, uint64_t seed) {
    engine::Engine::Reset();
    FightScene scene(FightSetup::LineUp(heroes, enemies, seed));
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
    std::printf("%s\n", first.Summary().c_str());
}

}  // namespace
