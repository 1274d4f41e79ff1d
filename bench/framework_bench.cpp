// Pooled emission and group queries: the per-frame work of a crowded battle.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "framework/ContentPoolable.h"
#include "framework/Item.h"
#include "framework/Prefab.h"

namespace {
using Kestor::GameCore::Content;
using Kestor::GameCore::ContentPoolable;
using Kestor::GameCore::Prefab;

void SetUpScene() {
    engine::Engine::Reset();
    ILiveContentPoolable::InitAll();
    std::vector<Content::Item> items;
    const ItemID ids[] = {ItemID::Fx_Die, ItemID::Arrow, ItemID::A};
    for (ItemID id : ids) {
        items.emplace_back(
            Prefab::Create("T" + std::to_string(static_cast<int>(id)), [id](engine::GameObject& go) {
                auto* item = go.AddComponent<Zarnet::Item>();
                item->id = id;
                item->isQuery = true;
                item->queryIndexs = {QueryID::Enemy, QueryID::AllEnemy};
            }));
    }
    engine::GameObject::Create("Content")->AddComponent<ContentPoolable>(items);
}

// 10,000 items emitted, then all killed back into their pool; the pool is warm after the first round.
void BM_EmitAndKill10k(benchmark::State& state) {
    SetUpScene();
    constexpr int kCount = 10000;
    std::vector<Zarnet::Item*> live;
    live.reserve(kCount);
    for (auto _ : state) {
        for (int i = 0; i < kCount; ++i) live.push_back(ContentPoolable::Emit(ItemID::A));
        for (Zarnet::Item* item : live) item->Kill();
        live.clear();
    }
    state.SetItemsProcessed(state.iterations() * kCount);
    engine::Engine::Reset();
}
BENCHMARK(BM_EmitAndKill10k)->Unit(benchmark::kMillisecond);

// One query over a group of 500 live objects, as a unit's target search does.
void BM_QueryGroupOf500(benchmark::State& state) {
    SetUpScene();
    for (int i = 0; i < 500; ++i) ContentPoolable::Emit(ItemID::A);
    for (auto _ : state) {
        int sum = 0;
        for (Zarnet::Item* item : ILiveContentPoolable::GetAll<Zarnet::Item>(QueryID::AllEnemy))
            sum += static_cast<int>(item->id);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * 500);
    engine::Engine::Reset();
}
BENCHMARK(BM_QueryGroupOf500)->Unit(benchmark::kMicrosecond);
}  // namespace
