// Save and load of the player profile through its save file, as the game does after every change:
// the real UserData (every hero of the registry, the five skills, 15 formation entries, 40 item
// counts), written with the flush and rename of a save, and read with the repair on load.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "data/User.h"
#include "data/UserData.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "framework/DataPersistent.h"

namespace {

UserData Profile() {
    UserData d;
    d.heroIDs = UserData::MergeOrderHeroIDs();
    for (ItemID id : d.heroIDs) d.heroes.emplace_back(id);
    for (const SkillInfo& row : SkillTable::dictSkillsInfo) d.skills.emplace_back(row.skill);
    for (int i = 0; i < 15; ++i) {
        d.doiHinh.quanIDs.push_back(d.heroIDs[static_cast<size_t>(i) % d.heroIDs.size()]);
        d.doiHinh.quanSlots.emplace_back(i % 5, i / 5);
    }
    for (int i = 0; i < 40; ++i) d.items[static_cast<ItemID>(i + 1)] = i * 37;
    for (int i = 0; i < 3; ++i) d.deadHeroID.emplace_back(ItemID::A, int2(i, 2));
    d.completedTutID = {5, 6};
    d.winCountMap = {{0, 4}, {1, 2}};
    return d;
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

}  // namespace
