// The SDL2_mixer backend on SDL's dummy audio driver (no sound card needed).
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>

#include "engine/paint/SoundSynth.h"
#include "engine/window/SdlAudioBackend.h"
#include "tests/engine/paint/Beep.h"

using namespace engine;

namespace {

using sound_test::Beep;

// Runs the mixer backend against a clock the tests own: each test gets a fresh backend that reads
// its time from `now`, so voice positions move by assignment instead of waiting. The dummy device
// still consumes samples in real time, so clips must outlast the test that expects them to be
// playing.
class SdlAudioBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SDL reads this hint when it picks an audio driver, so it has to be set before Open.
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
        std::string error;
        // The clock captures the fixture by reference to this, so the backend must not outlive it.
        backend = SdlAudioBackend::Open(&error, [this] { return now; });
        if (!backend) GTEST_SKIP() << "no dummy audio driver: " << error;
    }
    void TearDown() override {
        // Also runs after a skip in SetUp, when backend is null and reset does nothing.
        backend.reset();
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    }
    VoiceId Play(const AudioClipPtr& clip, bool loop = false) {
        VoiceRequest r;
        r.clip = clip;
        r.loop = loop;
        return backend->Play(r);
    }
    double now = 0;
    std::unique_ptr<SdlAudioBackend> backend;
};

TEST_F(SdlAudioBackendTest, VoicesPlayUntilStoppedAndAreNeverReused) {
    const auto clip = SoundSynth::Make(Beep("long", Wave::Sine, 5.0f));
    const VoiceId a = Play(clip), b = Play(clip);
    EXPECT_NE(a, 0u);
    EXPECT_NE(a, b);
    EXPECT_TRUE(backend->IsPlaying(a));
    backend->Stop(a);
    EXPECT_FALSE(backend->IsPlaying(a));
    EXPECT_TRUE(backend->IsPlaying(b));
    const VoiceId c = Play(clip);
    // Ids keep rising, so a stale id cannot match a later voice.
    EXPECT_GT(c, b);
    EXPECT_FALSE(backend->IsPlaying(a)) << "a new voice on the freed channel is not the old one";
    EXPECT_EQ(Play(nullptr), 0u);
    EXPECT_FALSE(backend->IsPlaying(9999));
    EXPECT_EQ(backend->Position(9999), 0.0);
}

TEST_F(SdlAudioBackendTest, BusyChannelsGrowInsteadOfCuttingSoundsOff) {
    const auto clip = SoundSynth::Make(Beep("long", Wave::Sine, 5.0f), 8000);
    std::vector<VoiceId> voices;
    // Forty exceeds SDL_mixer's default of eight channels.
    for (int i = 0; i < 40; ++i) voices.push_back(Play(clip));
    for (VoiceId v : voices) EXPECT_TRUE(backend->IsPlaying(v));
    EXPECT_GE(backend->channels(), 40);
}

TEST_F(SdlAudioBackendTest, PositionsFollowTheClockWrapOnLoopsAndHoldWhilePaused) {
    // Long enough that the dummy device, which plays in real time, does not finish it meanwhile.
    const auto clip = SoundSynth::Make(Beep("tone", Wave::Sine, 2.0f), 8000);
    const VoiceId once = Play(clip), looped = Play(clip, true);
    now = 0.25;
    EXPECT_NEAR(backend->Position(once), 0.25, 1e-6);
    backend->SetPaused(once, true);
    EXPECT_FALSE(backend->IsPlaying(once));
    now = 2.5;
    EXPECT_NEAR(backend->Position(once), 0.25, 1e-6);
    // 2.5 s into a 2 s loop is 0.5 s into its second pass.
    EXPECT_NEAR(backend->Position(looped), 0.5, 1e-6);
    backend->SetPaused(once, false);
    EXPECT_TRUE(backend->IsPlaying(once));
    now = 2.6;
    // The 2.25 s spent paused do not count: 0.25 + (2.6 - 2.5) = 0.35.
    EXPECT_NEAR(backend->Position(once), 0.35, 1e-6);
}

TEST_F(SdlAudioBackendTest, AClipWithoutSamplesPlaysSilenceOfItsLength) {
    const auto silent = std::make_shared<AudioClip>("length only", 2.0f);
    const VoiceId v = Play(silent);
    EXPECT_NE(v, 0u);
    EXPECT_TRUE(backend->IsPlaying(v));
}

}  // namespace
