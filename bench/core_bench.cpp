// One frame of 1,000 objects, each with an Update and a routine waiting game-time seconds.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Random.h"

namespace {

// Times whole engine frames and rounds of a pool. Each Busy object drifts along x in Update while
// its coroutine keeps drawing new random waits, so Engine::Step has both kinds of work to do. The
// two benchmarks drive the engine through static calls, so each resets it before building its
// objects and again after the timed loop.
class Busy : public engine::Component {
public:
    void Start() override { StartCoroutine(Loop()); }
    void Update() override {
        transform()->SetLocalPosition(transform()->localPosition() + glm::vec3(0.001f, 0, 0));
    }

private:
    engine::Routine Loop() {
        for (;;) co_yield engine::WaitForSeconds{engine::Random::Range(0.05f, 0.5f)};
    }
};

void BM_FrameWithObjects(benchmark::State& state) {
    engine::Engine::Reset();
    // Seeded before the objects exist, so the waits they draw start from the same state on each
    // run.
    engine::Random::InitState(7);
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("busy")->AddComponent<Busy>();
    // One untimed step keeps first-frame work out of the measurement.
    engine::Engine::Step(1.0 / 60);
    for (auto _ : state) engine::Engine::Step(1.0 / 60);
    // Rate plus invert gives elapsed time divided by iterations * n: a 50 us frame with 1,000
    // objects reads as 50 ns.
    state.counters["ns_per_object"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Spawn and despawn with 10,000 instances out of the pool at once.
void BM_PoolSpawnDespawn(benchmark::State& state) {
    engine::Engine::Reset();
    engine::ObjectPool pool([] { return engine::GameObject::Create("pooled"); });
    std::vector<engine::GameObject*> out;
    for (int i = 0; i < 10000; ++i) out.push_back(pool.Spawn());
    for (auto* go : out) pool.Despawn(go);
    for (auto _ : state) {
        // Taken by reference to overwrite each slot, so the next loop returns exactly the
        // instances spawned in this round.
        for (auto& go : out) go = pool.Spawn();
        for (auto* go : out) pool.Despawn(go);
    }
    state.SetItemsProcessed(state.iterations() * 20000);
    engine::Engine::Reset();
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMillisecond);

}  // namespace
