// The scripted player through whole levels while the disk fails under the saves: the game plays on,
// the profile on disk stays the last one written and readable, one line says why, and once the disk
// works again the next save writes what the player has now.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/Scenes.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/GameManager.h"
#include "data/User.h"
#include "engine/audio/Audio.h"
#include "engine/core/Application.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/DataPersistent.h"
#include "framework/GameEvent.h"
#include "screens/SplashScene.h"
#include "tests/engine/core/EngineFixture.h"

namespace fs = std::filesystem;
namespace disk = engine::disk;

namespace {

// Plays real levels in the loaded game scene while chosen disk calls are made to fail, then
// compares the profile in memory with the profile file. The fixture points the engine at an empty
// folder of its own, loads the game scene and keeps one scripted player for the whole test. Each
// fault gets two levels: one with the fault set, where the file must not change, and one after it
// is cleared, where the file must catch up. Faults, engine, user and scene name are global state,
// so set-up and tear-down both reset them.
constexpr double kDt = 1.0 / 60.0;

// A file that cannot be opened gives an empty vector, not an error.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class SaveFaultPlayTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(540, 1170);
        render_ = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(render_);
        engine::Audio::UseNullBackend();
        fs::remove_all(dir);
        fs::create_directories(dir);
        // The path is set before the prefs are reloaded and the user is initialised, so both start
        // from the empty folder.
        engine::Application::SetPersistentDataPath(dir);
        engine::PlayerPrefs::Reload();
        disk::ClearFaults();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        ASSERT_GT(art::RegisterGameArt(), 0);
        art::RegisterGameSounds();
        app::RegisterScenes();
        User::Instance().Init();
        User::Instance().Set(ItemID::PlayingLevel, 2);
        engine::SceneManager::LoadScene(app::kGameScene);
        Frames(2, kDt);
    }
    // This runs even when an ASSERT ends the test early, so a fault that is still set cannot reach
    // the next test.
    void TearDown() override {
        std::fclose(out_);
        disk::ClearFaults();
        EngineTest::TearDown();
        engine::RenderSystem::SetBackend(nullptr);
        GameEvent::ClearDelegates();
        User::ResetInstance();
        Tovane::Core::BaseScene::currentSceneName = SceneName::SplashScene;
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    // One more level by the scripted player; true when it ended.
    bool PlayALevel() {
        const int before = player_.played();
        // The limit is 7200 frames, 120 s of game time, so a level that never ends fails the test
        // instead of hanging it.
        for (int frame = 0; frame < 60 * 120 && player_.played() == before && !player_.stuck(); ++frame) {
            player_.Tick();
            engine::Engine::Step(kDt);
        }
        return player_.played() == before + 1;
    }
    fs::path Profile() const { return dir / User::UserDataPath; }
    std::optional<UserData> OnDisk() const { return engine::nrbf::Deserialize<UserData>(Bytes(Profile())); }

    const fs::path dir = fs::temp_directory_path() / ("rowfall-save-faults-" + std::to_string(getpid()));

private:
    std::shared_ptr<engine::NullRenderBackend> render_;
    // One player throughout, so that a level's wheel is never taken twice.
    std::FILE* out_ = std::tmpfile();
    // Declared after out_ because members are initialised in declaration order and the player
    // takes the stream in its constructor.
    app::AutoPlayer player_{100, out_};
};

TEST_F(SaveFaultPlayTest, TheGamePlaysOnThroughAFailingDiskAndCatchesUpWhenItWorks) {
    struct Fault {
        const char* name;
        disk::Call call;
        int error;
    };
    const Fault faults[] = {
        {"full disk", disk::Call::Write, ENOSPC},
        {"broken disk", disk::Call::Fsync, EIO},
        {"read-only folder", disk::Call::Open, EROFS},
    };
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.name);
        const std::vector<uint8_t> before = Bytes(Profile());
        const UserData saved = *OnDisk();
        // A new capture for each fault, kept over both of its levels, so the counts below start at
        // zero every round.
        engine::LogCapture log;
        disk::FailEvery(f.call, f.error);
        // A read-only folder refuses a rename as well as an open, so both calls get the same
        // error.
        if (f.call == disk::Call::Open) disk::FailEvery(disk::Call::Rename, f.error);
        ASSERT_TRUE(PlayALevel()) << "the level is played to its end without a save";
        // Without this change in memory, an unchanged file below would prove nothing.
        EXPECT_NE(User::Instance().userData, saved) << "the level changed the profile in memory";
        EXPECT_EQ(Bytes(Profile()), before) << "the profile on disk is the last one written";
        EXPECT_EQ(log.Count("Cannot save " + Profile().string()), 1u);
        EXPECT_TRUE(log.Contains(std::strerror(f.error)));

        disk::ClearFaults();
        ASSERT_TRUE(PlayALevel());
        EXPECT_EQ(log.Count("Saved " + Profile().string() + " again"), 1u);
        const std::optional<UserData> now = OnDisk();
        ASSERT_TRUE(now.has_value());
        // Each round ends with file and memory equal, which is the starting point the next fault
        // needs.
        EXPECT_EQ(*now, User::Instance().userData) << "the next save wrote the latest state";
    }
}

}  // namespace
