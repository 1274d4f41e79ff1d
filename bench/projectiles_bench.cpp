// The seeded fight of 15 heroes against 40 enemies with the ranged heroes firing their own
// attacks: frames of simulation per second of wall time, and the live projectiles at the peak.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>

#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "framework/ContentPoolable.h"
#include "tools/fight/FightScene.h"
#include "units/BaseCharacterController.h"
#include "units/MainCharacter.h"
#include "units/bullets/ProjectileTemplates.h"
#include "units/overlays/CharacterHpBar.h"
#include "units/overlays/OverlayTemplates.h"
#include "units/tasks/AttackTaskCatalog.h"
#include "units/tasks/CharacterAttackTask.h"

namespace {

using Kestor::GameCore::Content;
using Kestor::GameCore::ILiveContent;

constexpr uint64_t kSeed = 20;

// Five melee heroes in front of the ten ranged ones, so every ranged kind fires; the enemies of the
// usual line-up.
FightSetup Setup() {
    FightSetup s = FightSetup::LineUp(15, 40, kSeed);
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    s.heroes.clear();
    const auto& ranged = registry.rangesMergerOrder;
    for (int i = 0; i < static_cast<int>(ranged.size()) && i < 10; ++i)
        s.heroes.push_back({ranged[static_cast<size_t>(i)].id, int2(i % 5, i / 5)});
    for (int m = 0; m < 5; ++m)
        s.heroes.push_back({registry.meelesMergerOrder[static_cast<size_t>(m)].id, int2(m, 2)});
    return s;
}

// The fight's templates plus projectiles, hit-point bars and the hit effects it lacks.
void AddTemplates() {
    Content* content = Content::main();
    std::set<std::string> names;
    for (const Content::Item& e : content->cItems)
        if (e.item) names.insert(e.item->name());
    auto add = [&](engine::GameObject* t) {
        if (names.insert(t->name()).second)
            content->cItems.emplace_back(t);
        else
            engine::GameObject::DestroyImmediate(t);
    };
    for (engine::GameObject* t : ProjectileTemplates::CreateAll()) add(t);
    for (engine::GameObject* t : OverlayTemplates::CreateAll()) add(t);
    content->Initialize();
}

// A placed unit armed as its kind's template is meant to be: its own attack instead of the generic
// one, and a hit-point bar.
void Arm(MainCharacter* unit) {
    // Templates that already carry them need nothing.
    if (unit->GetModule<CharacterHpBar>()) return;
    engine::Transform* controller = unit->transform()->Find("Controller");
    engine::Transform* attack = controller ? controller->Find("Attack") : nullptr;
    auto* generic = attack ? attack->gameObject()->GetComponent<Zarnet::CharacterAttackTask>() : nullptr;
    if (!generic) return;
    const AttackTaskCatalog::Bones bones{generic->boneTay, generic->boneTayXuong,
                                         unit->transform()->Find("Spine/Weapon")};
    const int index = attack->GetSiblingIndex();
    engine::GameObject::DestroyImmediate(attack->gameObject());
    AttackTaskCatalog::Add(*controller->gameObject(), unit->id, bones)->transform()->SetSiblingIndex(index);
    engine::GameObject::Create("HpBar", unit->transform())
        ->AddComponent<CharacterHpBar>()
        ->PrepareTemplate(unit->id);
    controller->gameObject()->GetComponent<Zarnet::BaseCharacterController>()->PrepareTemplate();
    unit->PrepareTemplate();
    unit->Setup(unit->id, AnimID::Idle);
}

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
    for (auto _ : state) {
        state.PauseTiming();
        engine::Engine::Reset();
        auto scene = std::make_unique<FightScene>(Setup());
        scene->Build();
        AddTemplates();
        for (MainCharacter* u : ILiveContent::GetAll<MainCharacter>()) Arm(u);
        engine::Engine::Step(1.0 / 60.0);
        scene->Begin();
        state.ResumeTiming();
        for (bool going = true; going;) {
            going = scene->Step();
            const int live = LiveProjectiles();
            peak = std::max(peak, live);
            shotFrames += live;
        }
        frames += scene->battleFrames();
        state.PauseTiming();
        scene.reset();
        engine::Engine::Reset();
        state.ResumeTiming();
    }
    state.counters["frames_per_s"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["peak_projectiles"] = static_cast<double>(peak);
    state.counters["mean_projectiles"] =
        frames ? static_cast<double>(shotFrames) / static_cast<double>(frames) : 0.0;
    state.counters["fight_frames"] =
        benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Fight15v40Firing)->Unit(benchmark::kMillisecond);

}  // namespace
