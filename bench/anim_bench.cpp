// One frame of 1,000 running tweens (moves and scales on their own objects, endless yoyo loops),
// and of 200 skeletons playing a looping animation.
#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/Tween.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace {

// The engine is reset before and after, so objects and tweens of one benchmark do not add to the
// time of the next.
void BM_FrameWithTweens(benchmark::State& state) {
    engine::Engine::Reset();
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        engine::Transform* t = engine::GameObject::Create("tweened")->transform();
        // Even objects move for 0.5 to about 1.5 seconds, depending on their index, so their
        // turning points spread over many frames; the odd ones all scale in step.
        if (i % 2 == 0)
            engine::Tween::DOMove(t, {1, 2, 0}, 0.5f + 0.001f * i).SetLoops(-1, engine::LoopType::Yoyo);
        else
            engine::Tween::DOScale(t, 2.0f, 0.7f)
                .SetEase(engine::Ease::OutQuart)
                .SetLoops(-1, engine::LoopType::Yoyo);
    }
    // One frame runs untimed, to keep first-frame work out of the measurement.
    engine::Engine::Step(1.0 / 60);
    for (auto _ : state) engine::Engine::Step(1.0 / 60);
    // The inverted rate divides the elapsed time by frames times tweens: 50 microseconds a frame
    // with 1,000 tweens is 50 nanoseconds each.
    state.counters["ns_per_tween"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * n,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_FrameWithSkeletons(benchmark::State& state) {
    engine::Engine::Reset();
    // Parsed once, outside the timed loop, and passed to every skeleton. The bones form a chain,
    // so a turn of the arm also carries the hand.
    auto data = engine::SkeletonData::FromJson(nlohmann::json::parse(R"({
      "bones": [{"name": "root"}, {"name": "hip", "parent": "root", "y": 1},
                {"name": "arm", "parent": "hip", "x": 1}, {"name": "hand", "parent": "arm", "x": 0.5}],
      "slots": [{"name": "body", "bone": "hip", "attachment": "body"}],
      "events": [{"name": "hit"}],
      "animations": [{"name": "attack", "duration": 1, "events": [{"time": 0.5, "name": "hit"}],
        "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]},
                  "hip": {"translate": [{"time": 0}, {"time": 0.5, "x": 1}, {"time": 1}]}}}]})"));
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* s = engine::GameObject::Create("unit")->AddComponent<engine::SkeletonAnimation>();
        s->Initialize(data);
        s->animationState()->SetAnimation(0, "attack", true);
    }
    engine::Engine::Step(1.0 / 60);
    // The clip lasts one second, or 60 steps. All skeletons start together, so they reach the
    // event at 0.5 in the same frame.
    for (auto _ : state) engine::Engine::Step(1.0 / 60);
    engine::Engine::Reset();
}
BENCHMARK(BM_FrameWithSkeletons)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
