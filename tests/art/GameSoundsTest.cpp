// The game's generated sounds: every name the game plays has a clip, and the audio manager plays
// them once its catalogue is filled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>

#include "art/GameSounds.h"
#include "engine/audio/Audio.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "framework/AudioAssistant.h"

using namespace engine;

namespace {

// Played by name through the audio manager.
const char* kGameSounds[] = {
    "BtnClick", "Coin",      "Spawn",   "SpawnQua", "NewHero",  "Shoot", "RocketExplosion",
    "Death",    "Win",       "Lose",    "Rewarded", "Wind",     "ICE",   "CAB_Beep",
    "CAB_Run",  "GUN_Shoot", "GUN_Hit", "BALL",     "LuckySpin"};

// Gives each test a private data directory, fresh engine state and a null audio backend that
// counts plays, so clips can be looked up and played without a sound device. The tests fill the
// global clip registry themselves.
class GameSoundsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("rowfall-sounds-" + std::to_string(getpid()));
        // The path has to be set before the preferences are reloaded, so that they are read from
        // the temporary directory and not from a real one.
        Application::SetPersistentDataPath(dir_);
        PlayerPrefs::Reload();
        Engine::Reset();
        backend_ = &Audio::UseNullBackend();
    }
    void TearDown() override {
        Engine::Reset();
        AudioClipRegistry::Clear();
        Application::SetPersistentDataPath({});
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    // Not owned: it points to the backend that Audio hands out in SetUp.
    NullAudioBackend* backend_ = nullptr;
};

TEST_F(GameSoundsTest, EverySoundTheGamePlaysHasAClip) {
    art::RegisterGameSounds();
    // Copied into a vector so that the hero, effect and music names can go through the same
    // checks.
    std::vector<std::string> wanted(std::begin(kGameSounds), std::end(kGameSounds));
    // Heroes are heard by their item name when picked up and dropped; units' effects by theirs.
    for (const char* id : {"A", "P", "H", "W", "Punch", "Slash"}) wanted.push_back(id);
    for (const char* music : {"Menu", "Battle"}) wanted.push_back(music);
    for (const std::string& name : wanted) {
        const AudioClipPtr clip = AudioClipRegistry::Find(name);
        // Asserted, since the following lines dereference the clip.
        ASSERT_TRUE(clip) << "no clip for " << name;
        EXPECT_GT(clip->length(), 0.0f) << name;
        EXPECT_FALSE(clip->samples().empty()) << name;
    }
    EXPECT_GT(AudioClipRegistry::Find("Battle")->length(), 4.0f) << "music is a loop of some length";
}

TEST_F(GameSoundsTest, TheFilledCatalogueKeepsItsOwnEntriesAndPlaysTheRest) {
    auto* audio = GameObject::Create("AudioAssistant")->AddComponent<AudioAssistant>();
    const auto own = std::make_shared<AudioClip>("own coin", 0.5f);
    // An entry made before the catalogue is filled. Its length of 0.5 serves as a mark that tells
    // it from a generated clip.
    audio->sounds.push_back({"Coin", "", "", {own}, 0});
    // Filled before Init, so the manager starts with the complete list.
    art::FillAudioCatalogue(*audio);
    audio->Init();

    int coins = 0;
    // A fill that added a second Coin would make this 2.
    for (const Sound& s : audio->sounds) coins += s.name == "Coin";
    EXPECT_EQ(coins, 1);
    // PlaySound returns the length of the clip it played, so 0.5 shows that the test's own entry
    // was used.
    EXPECT_FLOAT_EQ(AudioAssistant::PlaySound("Coin"), 0.5f);
    const float shot = AudioAssistant::PlaySound("Shoot");
    EXPECT_GT(shot, 0.0f);
    // Shoot was not in the list before the fill, so this play can only come from a generated clip;
    // the backend counts it under the clip's name.
    EXPECT_EQ(backend_->PlayCount("Shoot"), 1);
    EXPECT_GT(audio->PlayMusic("Battle"), 4.0f);
}

}  // namespace
