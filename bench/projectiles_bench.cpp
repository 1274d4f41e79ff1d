// The seeded fight of 15 heroes against 40 enemies with the ranged heroes firing their own
// attacks: the cost of a frame over the whole fight and over its busiest second (the slowest
// iteration's and the middle iteration's), the heap allocations a frame makes (over the whole
// fight and over its steady frames, after the first second), and the live projectiles at the
// peak. The reported time is the frames' own (manual time), without the projectile count between
// them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "bench/FrameClock.h"
#include "data/ItemIDNames.h"
#include "engine/core/Engine.h"
#include "framework/ContentPoolable.h"
#include "tools/fight/ArmedFight.h"
#include "tools/fight/FightScene.h"
#include "units/bullets/ProjectileTemplates.h"

namespace {

using Kestor::GameCore::Content;

constexpr uint64_t kSeed = 20;
constexpr size_t kBusyWindow = 60;
// The first second of the fight fills the pools and lists; every frame after it is steady and
// should allocate nothing.
constexpr size_t kWarmUpFrames = 60;

// From the pools, which know their live instances without a walk over the registry.
int LiveProjectiles() {
    const auto* content = dynamic_cast<const Kestor::GameCore::ContentPoolable*>(Content::main());
    int n = 0;
    for (ItemID id : ProjectileTemplates::Ids())
        if (const auto* pool = content ? content->PoolOf(Content::GetPrefab(ItemIDName(id))) : nullptr)
            n += static_cast<int>(pool->CountActive());
    return n;
}

void BM_Fight15v40Firing(benchmark::State& state) {
    int64_t frames = 0;
    int peak = 0;
    int64_t shotFrames = 0;
    double busiest = 0;
    std::vector<double> busiestEach;
    double slowest = 0;
    int64_t allocations = 0;
    int64_t medianAllocations = 0;
    double quietShare = 0;
    int64_t steadyFrames = 0;
    int64_t steadyAllocations = 0;
    int64_t steadyAllocatingFrames = 0;
    double seconds = 0;
    for (auto _ : state) {
        engine::Engine::Reset();
        auto scene = std::make_unique<FightScene>(ArmedFight::LineUp(kSeed));
        scene->Build();
        ArmedFight::Arm();
        engine::Engine::Step(1.0 / 60.0);
        scene->Begin();
        bench::FrameClock clock;
        for (bool going = true; going;) {
            clock.Begin();
            going = scene->Step();
            clock.End();
            const int live = LiveProjectiles();
            peak = std::max(peak, live);
            shotFrames += live;
        }
        frames += scene->battleFrames();
        busiestEach.push_back(clock.BusiestMeanMicros(kBusyWindow));
        busiest = std::max(busiest, busiestEach.back());
        slowest = std::max(slowest, clock.SlowestMicros());
        allocations += clock.totalAllocations();
        medianAllocations = std::max(medianAllocations, clock.MedianAllocations());
        quietShare =
            static_cast<double>(clock.FramesWithoutAllocation()) / static_cast<double>(clock.frames());
        if (clock.frames() > kWarmUpFrames) {
            const auto steady = static_cast<int64_t>(clock.frames() - kWarmUpFrames);
            steadyFrames += steady;
            steadyAllocations += clock.AllocationsFrom(kWarmUpFrames);
            steadyAllocatingFrames +=
                steady - static_cast<int64_t>(clock.FramesWithoutAllocation(kWarmUpFrames));
        }
        seconds += clock.totalSeconds();
        state.SetIterationTime(clock.totalSeconds());
        scene.reset();
        engine::Engine::Reset();
    }
    state.counters["us_per_frame"] = frames ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
    state.counters["busiest60_us"] = busiest;
    // The slowest iteration's busiest stretch above also carries whatever else the machine did
    // then; the middle iteration's is the fight's own.
    std::nth_element(busiestEach.begin(),
                     busiestEach.begin() + static_cast<std::ptrdiff_t>(busiestEach.size() / 2),
                     busiestEach.end());
    state.counters["busiest60_median_us"] = busiestEach.empty() ? 0.0 : busiestEach[busiestEach.size() / 2];
    state.counters["slowest_frame_us"] = slowest;
    state.counters["allocs_per_frame"] =
        frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0.0;
    state.counters["allocs_median_frame"] = static_cast<double>(medianAllocations);
    state.counters["frames_without_alloc"] = quietShare;
    state.counters["steady_allocs_per_frame"] =
        steadyFrames ? static_cast<double>(steadyAllocations) / static_cast<double>(steadyFrames) : 0.0;
    state.counters["steady_allocating_frames"] =
        benchmark::Counter(static_cast<double>(steadyAllocatingFrames), benchmark::Counter::kAvgIterations);
    state.counters["peak_projectiles"] = static_cast<double>(peak);
    state.counters["mean_projectiles"] =
        frames ? static_cast<double>(shotFrames) / static_cast<double>(frames) : 0.0;
    state.counters["fight_frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Fight15v40Firing)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
