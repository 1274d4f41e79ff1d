#pragma once
// A clean world for the profile and the timers: an empty persistent folder of the test's own, a
// fresh shared profile, no analytics calls and no hub listeners left from other tests.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/CharacterDataManager.h"
#include "data/ProfileLevel.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Prefs.h"
#include "framework/DataPersistent.h"
#include "framework/GameEvent.h"
#include "framework/VibrateManager.h"
#include "services/FirebaseManager.h"
#include "tests/engine/core/EngineFixture.h"

namespace fixtures {

class ProfileTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name)
            if (c == '/') c = '-';
        dir = std::filesystem::temp_directory_path() /
              ("rowfall-profile-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();  // the preferences of that folder, none yet
        User::ResetInstance();
        FirebaseManager::ClearCalls();
    }
    void TearDown() override {
        GameEvent::ClearDelegates();
        User::ResetInstance();
        ProfileLevel::SetSource({});
        VibrateManager::vibrationSetting = {};
        CharacterDataManager::SetInstance(nullptr);
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir);
        EngineTest::TearDown();
    }

    std::filesystem::path File(const std::string& key) const { return dir / key; }
    // Both see the file as the game left it: the profile's saves in flight land first.
    static std::vector<uint8_t> Bytes(const std::filesystem::path& file) {
        DataPersistent::Flush();
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static void WriteBytes(const std::filesystem::path& file, const std::vector<uint8_t>& bytes) {
        DataPersistent::Flush();
        std::ofstream(file, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

    // A started profile, as start-up leaves it.
    static User& Started() {
        User& user = User::Instance();
        user.Init();
        return user;
    }

    std::filesystem::path dir;
};

}  // namespace fixtures
