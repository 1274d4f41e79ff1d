// Seeded fights headless at 60 frames a second: what a frame costs over the first ten seconds of
// fights from 5 against 8 to 60 against 160 (a wider board past 15 heroes), so the growth shows in
// one run, and over the crowded opening. The reported time is the frames' own (manual time).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/FrameClock.h"
#include "engine/core/Engine.h"
#include "framework/ItemID.h"
#include "tools/fight/FightScene.h"
#include "units/MainCharacter.h"

namespace {

constexpr uint64_t kSeed = 20;

int LivingUnits() {
    int n = 0;
    MainCharacter::Live().ForEach([&](MainCharacter* c) { n += c->hp() > 0 ? 1 : 0; });
    return n;
}

// Three rows of heroes: as many columns as they need, never fewer than the usual five.
int ColumnsFor(int heroes) {
    return std::max(5, (heroes + 2) / 3);
}

using LineUpFor = FightSetup (*)(int heroes, int enemies);

FightSetup GrowingLineUp(int heroes, int enemies) {
    return FightSetup::LineUp(heroes, enemies, kSeed, ColumnsFor(heroes));
}

// The 15v40 line-up's kinds repeated: a larger fight of the same mix, so that the growth is the
// count's alone. The growing line-up above also brings the stronger kinds further up each line.
FightSetup SameMixLineUp(int heroes, int enemies) {
    const FightSetup mix = FightSetup::LineUp(15, 40, kSeed);
    std::vector<ItemID> h, e;
    for (int i = 0; i < heroes; ++i) h.push_back(mix.heroes[static_cast<size_t>(i) % mix.heroes.size()].id);
    for (int i = 0; i < enemies; ++i)
        e.push_back(mix.enemies[static_cast<size_t>(i) % mix.enemies.size()].id);
    return FightSetup::LineUpOf(h, e, kSeed, ColumnsFor(heroes));
}

// One fight, stepped until it ends, at most `frameLimit` frames, while keepGoing(living, total).
struct FightRun {
    bench::FrameClock clock;
    int64_t unitFrames = 0;
    int standing = 0;
};

template <class KeepGoing>
FightRun RunFight(int heroes, int enemies, int64_t frameLimit, KeepGoing keepGoing, LineUpFor lineUp) {
    FightRun run;
    engine::Engine::Reset();
    FightSetup setup = lineUp(heroes, enemies);
    setup.maxFrames = frameLimit;
    auto scene = std::make_unique<FightScene>(setup);
    scene->Build();
    engine::Engine::Step(setup.dt);
    scene->Begin();
    const int total = LivingUnits();
    for (bool going = true; going;) {
        const int living = LivingUnits();
        if (!keepGoing(living, total)) break;
        run.unitFrames += living;
        run.clock.Begin();
        going = scene->Step();
        run.clock.End();
    }
    run.standing = LivingUnits();
    scene.reset();
    engine::Engine::Reset();
    return run;
}

template <class KeepGoing>
void Fight(benchmark::State& state, int heroes, int enemies, int64_t frameLimit, KeepGoing keepGoing,
           LineUpFor lineUp = &GrowingLineUp) {
    int64_t frames = 0;
    int64_t unitFrames = 0;
    double seconds = 0;
    double slowest = 0;
    int standing = 0;
    for (auto _ : state) {
        const FightRun run = RunFight(heroes, enemies, frameLimit, keepGoing, lineUp);
        frames += static_cast<int64_t>(run.clock.frames());
        unitFrames += run.unitFrames;
        standing = run.standing;
        seconds += run.clock.totalSeconds();
        slowest = std::max(slowest, run.clock.SlowestMicros());
        state.SetIterationTime(run.clock.totalSeconds());
    }
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    // Wall time per unit alive in a frame.
    state.counters["ns_per_unit_frame"] = unitFrames ? seconds * 1e9 / static_cast<double>(unitFrames) : 0.0;
    state.counters["slowest_frame_us"] = slowest;
    state.counters["standing_at_end"] = static_cast<double>(standing);
    state.counters["fight_frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

// Ten seconds (or the whole fight when shorter: 15v40 ends near frame 800) at each size; compare
// us_per_frame down the series. The largest fight stalls into a draw after its first minute, so
// a whole-fight figure would mostly measure a near-empty board.
void BM_FightScaling(benchmark::State& state) {
    Fight(state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 600,
          [](int, int) { return true; });
}
BENCHMARK(BM_FightScaling)
    ->Args({5, 8})
    ->Args({15, 40})
    ->Args({30, 80})
    ->Args({60, 160})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The same sizes from 15v40 up, each the 15v40 mix repeated.
void BM_FightScalingSameMix(benchmark::State& state) {
    Fight(
        state, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), 600,
        [](int, int) { return true; }, &SameMixLineUp);
}
BENCHMARK(BM_FightScalingSameMix)
    ->Args({15, 40})
    ->Args({30, 80})
    ->Args({60, 160})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// 60v160 against 15v40, the two fights run one right after the other in each iteration: on a host
// whose speed drifts from second to second (other tenants sharing its caches), separate runs of
// the two sizes meet different conditions, and their ratio swings with them. Reports the median
// and the lowest of the iterations' ratios of the frame cost, and of the live units.
void BM_FightScalingRatio(benchmark::State& state) {
    auto always = [](int, int) { return true; };
    std::vector<double> ratios;
    double smallSum = 0, bigSum = 0, unitRatio = 0;
    for (auto _ : state) {
        const FightRun small = RunFight(15, 40, 600, always, &GrowingLineUp);
        const FightRun big = RunFight(60, 160, 600, always, &GrowingLineUp);
        const double s = small.clock.totalSeconds() / static_cast<double>(small.clock.frames());
        const double b = big.clock.totalSeconds() / static_cast<double>(big.clock.frames());
        ratios.push_back(b / s);
        smallSum += s;
        bigSum += b;
        unitRatio = static_cast<double>(big.unitFrames) / static_cast<double>(small.unitFrames);
        state.SetIterationTime(small.clock.totalSeconds() + big.clock.totalSeconds());
    }
    std::sort(ratios.begin(), ratios.end());
    const double n = static_cast<double>(ratios.size());
    state.counters["ratio_median"] = ratios.empty() ? 0.0 : ratios[ratios.size() / 2];
    state.counters["ratio_lowest"] = ratios.empty() ? 0.0 : ratios.front();
    state.counters["small_us_per_frame"] = ratios.empty() ? 0.0 : smallSum * 1e6 / n;
    state.counters["big_us_per_frame"] = ratios.empty() ? 0.0 : bigSum * 1e6 / n;
    // What a cost linear in the units alive would give.
    state.counters["live_unit_ratio"] = unitRatio;
}
BENCHMARK(BM_FightScalingRatio)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(5.0);

// The opening, while nine in ten units still stand: the cost at the fight's most crowded.
void BM_Fight15v40Opening(benchmark::State& state) {
    Fight(state, 15, 40, 600, [](int living, int total) { return living * 10 >= total * 9; });
}
BENCHMARK(BM_Fight15v40Opening)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
