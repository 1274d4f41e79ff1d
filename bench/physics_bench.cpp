// One 2D physics step with 200 kinematic trigger bodies standing in overlapping pairs (units and
// the projectiles on them), every body moved a little each step as tweens would.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

class Counter : public engine::Component {
public:
    explicit Counter(int* n) : n_(n) {}
    bool WantsUpdates() const override { return false; }
    void OnTriggerEnter2D(engine::Collider2D*) override { ++*n_; }

private:
    int* n_;
};

// separate: pairs part on odd steps and meet again on even ones, so half the steps raise 200 enters.
void Run(benchmark::State& state, bool separate) {
    engine::Engine::Reset();
    engine::Physics2D::SetAutoSimulation(false);
    int enters = 0;
    std::vector<engine::Transform*> bodies;
    for (int i = 0; i < 200; ++i) {
        auto* go = engine::GameObject::Create("body");
        const int pair = i / 2;
        go->transform()->SetPosition({(pair % 10) * 3.0f + (i % 2) * 0.5f, (pair / 10) * 3.0f, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        go->AddComponent<Counter>(&enters);
        go->SetLayer(10 + i % 2);
        bodies.push_back(go->transform());
    }
    engine::Physics2D::Simulate(0.02f);
    int step = 0;
    for (auto _ : state) {
        const float dx = separate ? ((step % 2) ? 2.0f : -2.0f) : ((step % 2) ? 0.01f : -0.01f);
        for (size_t i = 1; i < bodies.size(); i += 2) bodies[i]->Translate({dx, 0, 0});
        engine::Physics2D::Simulate(0.02f);
        ++step;
    }
    benchmark::DoNotOptimize(enters);
    state.counters["enters_per_step"] = static_cast<double>(enters) / static_cast<double>(step + 1);
    engine::Engine::Reset();
}

void BM_PhysicsStep_200KinematicTriggersInPairs(benchmark::State& state) {
    Run(state, false);
}
void BM_PhysicsStep_200KinematicTriggersEnteringAgain(benchmark::State& state) {
    Run(state, true);
}

// Units as a fight has them: static trigger boxes without a body, packed on a board and walking a
// little every step, with one kinematic probe per ten units flying across. Compare the per-step
// time across the unit counts: the growth past linear is Box2D's tree work for the moved boxes.
void BM_PhysicsStep_WalkingStaticUnits(benchmark::State& state) {
    engine::Engine::Reset();
    engine::Physics2D::SetAutoSimulation(false);
    const int units = static_cast<int>(state.range(0));
    const int columns = 10;
    int enters = 0;
    std::vector<engine::Transform*> walkers;
    std::vector<engine::Transform*> probes;
    for (int i = 0; i < units; ++i) {
        auto* go = engine::GameObject::Create("unit");
        go->transform()->SetPosition({(i % columns) * 0.8f, (i / columns) * 0.9f, 0});
        auto* box = go->AddComponent<engine::BoxCollider2D>();
        box->SetSize({0.7f, 1.0f});
        box->SetIsTrigger(true);
        go->SetLayer(10 + i % 2);
        walkers.push_back(go->transform());
    }
    for (int i = 0; i < units / 10; ++i) {
        auto* go = engine::GameObject::Create("probe");
        go->transform()->SetPosition({-2.0f, (i * 10 / columns) * 0.9f, 0});
        go->AddComponent<engine::BoxCollider2D>()->SetIsTrigger(true);
        go->AddComponent<engine::Rigidbody2D>()->SetBodyType(engine::RigidbodyType2D::Kinematic);
        go->AddComponent<Counter>(&enters);
        go->SetLayer(11 - i % 2);
        probes.push_back(go->transform());
    }
    engine::Physics2D::Simulate(0.02f);
    int step = 0;
    for (auto _ : state) {
        // Each unit walks to and fro; each probe crosses the board and starts over.
        const float dx = (step / 8) % 2 ? 0.03f : -0.03f;
        for (size_t i = 0; i < walkers.size(); ++i) walkers[i]->Translate({i % 2 ? dx : -dx, 0, 0});
        for (engine::Transform* t : probes) {
            const glm::vec3 p = t->position();
            t->SetPosition({p.x > columns * 0.8f + 2.0f ? -2.0f : p.x + 0.2f, p.y, p.z});
        }
        engine::Physics2D::Simulate(0.02f);
        ++step;
    }
    benchmark::DoNotOptimize(enters);
    state.counters["enters_per_step"] = static_cast<double>(enters) / static_cast<double>(step + 1);
    state.counters["time_per_unit_step"] =
        benchmark::Counter(static_cast<double>(units) * state.iterations(),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    engine::Engine::Reset();
}

BENCHMARK(BM_PhysicsStep_200KinematicTriggersInPairs);
BENCHMARK(BM_PhysicsStep_200KinematicTriggersEnteringAgain);
BENCHMARK(BM_PhysicsStep_WalkingStaticUnits)->Arg(55)->Arg(220);

}  // namespace
