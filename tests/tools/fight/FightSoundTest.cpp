// A watched fight is heard: the mixer's output of a whole fight on SDL's disk audio driver is not
// silence, the battle music plays throughout and the units' sounds reach the mixer.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/window/SdlAudioBackend.h"
#include "framework/AudioAssistant.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"

using namespace engine;

namespace {

// Hands everything to the mixer and counts what it was asked to play, by clip.
class CountingAudio final : public IAudioBackend {
public:
    // Takes over the inner backend but only refers to the map, which must therefore outlive this
    // object. The fixture owns the map and drops the backend in TearDown.
    explicit CountingAudio(std::unique_ptr<IAudioBackend> inner, std::map<std::string, int>& plays)
        : inner_(std::move(inner)), plays_(plays) {}
    // Counts the request before passing it on, whatever the mixer then does with it. A request
    // without a clip is passed on uncounted.
    VoiceId Play(const VoiceRequest& r) override {
        if (r.clip) ++plays_[r.clip->name()];
        return inner_->Play(r);
    }
    void Stop(VoiceId v) override { inner_->Stop(v); }
    void SetPaused(VoiceId v, bool p) override { inner_->SetPaused(v, p); }
    void SetVolume(VoiceId v, float volume) override { inner_->SetVolume(v, volume); }
    void SetPitch(VoiceId v, float pitch) override { inner_->SetPitch(v, pitch); }
    void SetLoop(VoiceId v, bool loop) override { inner_->SetLoop(v, loop); }
    bool IsPlaying(VoiceId v) const override { return inner_->IsPlaying(v); }
    double Position(VoiceId v) const override { return inner_->Position(v); }
    void Update() override { inner_->Update(); }

private:
    std::unique_ptr<IAudioBackend> inner_;
    std::map<std::string, int>& plays_;
};

// Puts the counting backend over a real mixer that writes to a file, so a test can check both what
// was asked for and what came out.
class FightSoundTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The process id in the name keeps test processes running side by side from writing to the
        // same file.
        out_ =
            std::filesystem::temp_directory_path() / ("rowfall_sound_" + std::to_string(getpid()) + ".raw");
        // The driver, the file and the delay must be set before the device is opened, because SDL
        // reads them at that point.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "disk");
        ::setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        ::setenv("SDL_DISKAUDIODELAY", "1", 1);  // faster than real time: the fight is stepped by hand
        std::string error;
        auto mixer = SdlAudioBackend::Open(&error);
        // Skipping leaves SetUp at once, but TearDown still runs and undoes the settings made
        // above.
        if (!mixer) GTEST_SKIP() << "no disk audio driver: " << error;
        Audio::SetBackend(std::make_unique<CountingAudio>(std::move(mixer), plays_));
    }
    void TearDown() override {
        // The device is closed first, so nothing is writing to the file when it is removed. The
        // settings are then cleared for later tests.
        Audio::SetBackend(nullptr);
        std::filesystem::remove(out_);
        ::unsetenv("SDL_DISKAUDIOFILE");
        ::unsetenv("SDL_DISKAUDIODELAY");
        SDL_SetHint(SDL_HINT_AUDIODRIVER, nullptr);
        EngineTest::TearDown();
    }

    std::filesystem::path out_;
    std::map<std::string, int> plays_;
};

TEST_F(FightSoundTest, AFightIsHeardWithItsMusic) {
    FightScene scene(FightSetup::LineUp(5, 8, 2));
    scene.Build();
    FightStage::Dress(scene);
    int frames = 0, musicFrames = 0;
    // The hook refers to the local counters, which stay alive through Run(). A frame counts for
    // the music only if the source is playing and holds the battle clip, so equal counts mean it
    // never paused or changed.
    scene.SetFrameHook([&] {
        const AudioAssistant* audio = AudioAssistant::main();
        const AudioSource* music = audio ? audio->musicSource.get() : nullptr;
        ++frames;
        musicFrames +=
            music && music->isPlaying() && music->clip() && music->clip()->name() == FightStage::kBattleMusic;
        return true;
    });
    const FightResult result = scene.Run();
    ASSERT_TRUE(result.finished());
    EXPECT_EQ(plays_[FightStage::kBattleMusic], 1) << "the music starts once and loops";
    EXPECT_EQ(musicFrames, frames) << "the music plays the whole fight";
    // Adds up all the plays except those of the battle music.
    int effects = 0;
    for (const auto& [clip, count] : plays_) effects += clip == FightStage::kBattleMusic ? 0 : count;
    EXPECT_GT(effects, 10) << "the units' shots, hits and deaths are heard";

    Audio::SetBackend(nullptr);  // closes the device: the file is complete
    std::ifstream in(out_, std::ios::binary);
    std::vector<int16_t> samples;
    // Reads the raw output as 16-bit samples. An odd last byte makes the read fail and is left
    // out.
    for (int16_t s; in.read(reinterpret_cast<char*>(&s), sizeof s);) samples.push_back(s);
    // Half a second is 44100 samples when two channels run at 44100 Hz, as each channel then has
    // 22050.
    ASSERT_GT(samples.size(), 44100u) << "the mixer wrote less than half a second";
    int loud = 0;
    // A sample counts as loud above 1000 of a possible 32767, about 3 percent of full scale, so
    // faint noise does not pass for sound. Widening to int gives -32768 a positive value.
    for (int16_t s : samples) loud += std::abs(static_cast<int>(s)) > 1000;
    EXPECT_GT(loud, 1000) << "the recorded fight is silent";
}

}  // namespace
