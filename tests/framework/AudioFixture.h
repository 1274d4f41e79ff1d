/*
 * Gives each audio test its own engine state, preference folder and backend, and offers helpers to
 * step frames and inspect plays. SetUp prepares all three, MakeManager then builds the manager on
 * top, and TearDown resets the engine before deleting the folder. Plays and Sounding read the
 * backend that SetUp obtained, so they work only after it has run.
 */
#pragma once
// An audio manager with a small catalogue on a null backend, its preferences in a fresh folder.
#include <unistd.h>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "framework/AudioAssistant.h"

class AudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and test name keep tests running side by side out of each other's folder.
        // It is cleared first in case an earlier run left one behind.
        dir_ = std::filesystem::temp_directory_path() /
               ("rowfall-audio-" + std::to_string(getpid()) + "-" + info->name());
        std::filesystem::remove_all(dir_);
        engine::Application::SetPersistentDataPath(dir_);
        // Must follow the path change, so that preferences are reloaded with the new folder in
        // place.
        engine::PlayerPrefs::Reload();
        engine::Engine::Reset();
        engine::Random::InitState(5);
        backend = &engine::Audio::UseNullBackend();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }
    static void Frames(int n, double dt) {
        for (int i = 0; i < n; ++i) engine::Engine::Step(dt);
    }
    static engine::AudioClipPtr Clip(const std::string& name, float length) {
        return std::make_shared<engine::AudioClip>(name, length);
    }
    // "Shoot" (two variants), "UI/Tap", "Long0".."Long24" and the tracks "Menu", "Battle", "Victory".
    AudioAssistant* MakeManager(bool init = true) {
        // Sounds are filled in as name, path and clips, and tests rely on their order: "Tap" is
        // sounds[1]. With init false the caller must call Init itself, after any changes to the
        // catalogue.
        auto* go = engine::GameObject::Create("AudioAssistant");
        auto* m = go->AddComponent<AudioAssistant>();
        m->sounds.push_back({"Shoot", "", "", {Clip("shoot_a", 0.3f), Clip("shoot_b", 0.3f)}, 0});
        m->sounds.push_back({"Tap", "UI", "", {Clip("tap", 0.1f)}, 0});
        m->sounds.push_back({"Silent", "", "", {}, 0});
        // 25 names are more than the 20 sound sources, so a test can fill them all and still have
        // unused names left.
        for (int i = 0; i < 25; ++i)
            m->sounds.push_back({"Long" + std::to_string(i), "", "", {Clip("long", 5)}, 0});
        for (const char* name : {"Menu", "Battle", "Victory"})
            m->musics.push_back(
                {name, "Music", "",
                 std::make_shared<engine::AudioClip>(name, 60, engine::AudioLoadType::Streaming), 0});
        if (init) m->Init();
        return m;
    }
    // Counts starts, including those that have ended, whereas Sounding looks only at what is
    // playing now.
    int Plays(const std::string& clip) const { return backend->PlayCount(clip); }
    bool Sounding(const std::string& clip) const {
        for (auto& r : backend->Playing())
            if (r.clip == clip) return true;
        return false;
    }

    // Not owned; SetUp points it at the backend that Audio hands out by reference.
    engine::NullAudioBackend* backend = nullptr;
    std::filesystem::path dir_;
};
