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

BENCHMARK(BM_PhysicsStep_200KinematicTriggersInPairs);
BENCHMARK(BM_PhysicsStep_200KinematicTriggersEnteringAgain);

}  // namespace
