// A seeded fight of 15 heroes against 40 enemies, headless at 60 frames a second: how many frames of
// simulation run per second of wall time, and what one living unit costs per frame.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/core/Engine.h"
#include "tools/fight/FightScene.h"
#include "units/MainCharacter.h"

namespace {

constexpr int kHeroes = 15;
constexpr int kEnemies = 40;
constexpr uint64_t kSeed = 20;

int LivingUnits() {
    int n = 0;
    MainCharacter::Live().ForEach([&](MainCharacter* c) { n += c->hp() > 0 ? 1 : 0; });
    return n;
}

// frameLimit 0: the whole fight, to its end.
void Fight(benchmark::State& state, int64_t frameLimit) {
    int64_t frames = 0;
    int64_t unitFrames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        FightSetup setup = FightSetup::LineUp(kHeroes, kEnemies, kSeed);
        if (frameLimit > 0) setup.maxFrames = frameLimit;
        auto scene = std::make_unique<FightScene>(setup);
        scene->Build();
        engine::Engine::Step(setup.dt);
        scene->Begin();
        state.ResumeTiming();
        bool going = true;
        while (going) {
            unitFrames += LivingUnits();
            going = scene->Step();
        }
        frames += scene->battleFrames();
        state.PauseTiming();
        scene.reset();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    // Wall time per unit alive in a frame.
    state.counters["s_per_unit_frame"] = benchmark::Counter(
        static_cast<double>(unitFrames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["fight_frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}

void BM_Fight15v40(benchmark::State& state) {
    Fight(state, 0);
}
BENCHMARK(BM_Fight15v40)->Unit(benchmark::kMillisecond);

// The first ten seconds, while nearly every unit still stands: the cost at the fight's peak.
void BM_Fight15v40Opening(benchmark::State& state) {
    Fight(state, 600);
}
BENCHMARK(BM_Fight15v40Opening)->Unit(benchmark::kMillisecond);

}  // namespace
