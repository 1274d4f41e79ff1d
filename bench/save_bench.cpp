// Save and load of the player profile through its save file, as the game does after every change:
// the real UserData (bench/RealProfile.h), written with the flush and rename of a save, and read with
// the repair on load; and what saving costs the main thread in the battle frame with the most kills.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/RealProfile.h"
#include "data/User.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/nrbf/Serializer.h"
#include "framework/DataPersistent.h"
#include "tools/fight/FightScene.h"

namespace {

UserData Profile() {
    return RealProfile();
}

class SaveFolder {
public:
    SaveFolder()
        : dir_(std::filesystem::temp_directory_path() / ("rowfall-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        engine::Debug::SetEcho(false);  // one success line a save
    }
    ~SaveFolder() {
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }

private:
    std::filesystem::path dir_;
};

void BM_SaveProfile(benchmark::State& state) {
    SaveFolder folder;
    const UserData profile = Profile();
    for (auto _ : state) DataPersistent::SaveData(User::UserDataPath, profile, true);
}
BENCHMARK(BM_SaveProfile)->Unit(benchmark::kMicrosecond);

void BM_LoadProfile(benchmark::State& state) {
    SaveFolder folder;
    DataPersistent::SaveData(User::UserDataPath, Profile(), true);
    for (auto _ : state) {
        auto read = DataPersistent::ReadDataExist<UserData>(User::UserDataPath, true);
        if (!read) state.SkipWithError("the profile did not read back");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_LoadProfile)->Unit(benchmark::kMicrosecond);

// The save split in two: the encode alone (memory only) and the disk write of the encoded record
// (temporary file, flush, rename), so the two costs read apart.
void BM_EncodeProfile(benchmark::State& state) {
    const UserData profile = Profile();
    size_t bytes = 0;
    for (auto _ : state) {
        std::vector<uint8_t> encoded = engine::nrbf::Serialize(profile);
        bytes = encoded.size();
        benchmark::DoNotOptimize(encoded.data());
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_EncodeProfile)->Unit(benchmark::kMicrosecond);

void BM_DecodeProfile(benchmark::State& state) {
    const std::vector<uint8_t> encoded = engine::nrbf::Serialize(Profile());
    for (auto _ : state) {
        auto read = engine::nrbf::Deserialize<UserData>(encoded);
        if (!read) state.SkipWithError("the profile did not decode");
        benchmark::DoNotOptimize(read);
    }
}
BENCHMARK(BM_DecodeProfile)->Unit(benchmark::kMicrosecond);

void BM_WriteProfileFile(benchmark::State& state) {
    SaveFolder folder;
    const std::vector<uint8_t> encoded = engine::nrbf::Serialize(Profile());
    const auto file = DataPersistent::ResolvePath(User::UserDataPath, true);
    for (auto _ : state) DataPersistent::WriteFile(file, encoded);
}
BENCHMARK(BM_WriteProfileFile)->Unit(benchmark::kMicrosecond);

// The most units that die in one frame of the seeded 15-against-40 fight: a kill pays gold, and every
// change of the profile is saved.
int BusiestFrameKills() {
    engine::Engine::Reset();
    FightSetup setup = FightSetup::LineUp(15, 40, 20);
    auto scene = std::make_unique<FightScene>(setup);
    scene->Build();
    engine::Engine::Step(setup.dt);
    scene->Begin();
    int most = 1;
    int before = 0;
    for (bool going = true; going;) {
        going = scene->Step();
        const int deaths = scene->Result().deaths;
        most = std::max(most, deaths - before);
        before = deaths;
    }
    scene.reset();
    engine::Engine::Reset();
    return most;
}

// The main thread's cost of the busiest battle frame: one whole save (encode, write, flush, rename) per kill.
void BM_SavesInBusiestBattleFrame(benchmark::State& state) {
    const int kills = BusiestFrameKills();
    SaveFolder folder;
    UserData profile = Profile();
    for (auto _ : state) {
        for (int k = 0; k < kills; ++k) {
            profile.items[ItemID::Gold] += 10;
            DataPersistent::SaveData(User::UserDataPath, profile, true);
        }
    }
    state.counters["kills"] = kills;
}
BENCHMARK(BM_SavesInBusiestBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
