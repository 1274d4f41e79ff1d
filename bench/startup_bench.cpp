// Start-up to the first frame: the generated art and sounds registered and one frame stepped, as
// the game does before its first frame. Headless nothing reads the pixels; with art every image is
// read, as a window drawing each of them once would: painted (no cache) or from a warm cache.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "art/ArtCache.h"
#include "art/ArtGenerator.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "engine/core/Engine.h"
#include "engine/render/SpriteLibrary.h"

namespace {

constexpr double kDt = 1.0 / 60.0;

std::vector<std::string> ArtNames() {
    std::vector<std::string> names;
    for (const art::ArtDescription& d : art::GameArtDescriptions().descriptions) names.push_back(d.name);
    return names;
}

void StartUp(const std::filesystem::path& cacheFile = {}) {
    engine::Engine::Reset();
    art::RegisterGameArt(cacheFile);
    art::RegisterGameSounds();
    engine::Engine::Step(kDt);
}

void BM_StartUpHeadless(benchmark::State& state) {
    for (auto _ : state) StartUp();
    engine::Engine::Reset();
}
BENCHMARK(BM_StartUpHeadless)->Unit(benchmark::kMillisecond);

size_t ReadEveryImage(const std::vector<std::string>& names) {
    size_t bytes = 0;
    for (const std::string& n : names)
        if (const engine::SpritePtr s = engine::SpriteLibrary::Find(n)) bytes += s->pixels().size();
    return bytes;
}

void StartUpWithArt(benchmark::State& state, const std::filesystem::path& cacheFile) {
    const std::vector<std::string> names = ArtNames();
    size_t bytes = 0;
    for (auto _ : state) {
        StartUp(cacheFile);
        bytes += ReadEveryImage(names);
    }
    state.counters["images"] = static_cast<double>(names.size());
    state.counters["MB"] = static_cast<double>(bytes) / 1e6 / static_cast<double>(state.iterations());
    engine::Engine::Reset();
}

// Every image painted: a first start, or one without a data folder.
void BM_StartUpWithArt(benchmark::State& state) {
    StartUpWithArt(state, {});
}
BENCHMARK(BM_StartUpWithArt)->Unit(benchmark::kMillisecond);

// Every image read from the cache a first start wrote.
void BM_StartUpWithCachedArt(benchmark::State& state) {
    char folder[] = "/tmp/rowfall-art-bench-XXXXXX";
    if (!::mkdtemp(folder)) {
        state.SkipWithError("no temporary folder");
        return;
    }
    const std::filesystem::path file = std::filesystem::path(folder) / art::kArtCacheFile;
    StartUp(file);
    ReadEveryImage(ArtNames());
    if (std::filesystem::exists(file))
        StartUpWithArt(state, file);
    else
        state.SkipWithError("the cache was not written");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_StartUpWithCachedArt)->Unit(benchmark::kMillisecond);

// The painters alone, every image once.
void BM_PaintEveryImage(benchmark::State& state) {
    const std::vector<art::ArtDescription> all = art::GameArtDescriptions().descriptions;
    for (auto _ : state)
        for (const art::ArtDescription& d : all) benchmark::DoNotOptimize(art::ArtGenerator::Paint(d));
}
BENCHMARK(BM_PaintEveryImage)->Unit(benchmark::kMillisecond);

}  // namespace
