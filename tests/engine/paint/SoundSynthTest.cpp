// Synthesized clips: pitch, length, headroom and noise that belongs to the sound.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/paint/SoundSynth.h"
#include "tests/engine/paint/Beep.h"

using namespace engine;

namespace {

using sound_test::Beep;

TEST(SoundSynthTest, TonesHaveTheirPitchLengthAndHeadroom) {
    EXPECT_FLOAT_EQ(NoteHz(0), 440.0f);
    EXPECT_FLOAT_EQ(NoteHz(12), 880.0f);
    const auto samples = SoundSynth::Render(Beep("a"), 22050);
    ASSERT_EQ(samples.size(), 22050u);
    int crossings = 0, peak = 0;
    for (size_t i = 1; i < samples.size(); ++i) {
        // A sine crosses zero twice per cycle, so one second at 440 Hz gives about 880 sign
        // changes. Zero counts as non-negative, so a sample that is exactly 0 between two signs is
        // counted once.
        crossings += (samples[i - 1] < 0) != (samples[i] < 0);
        peak = std::max(peak, std::abs(static_cast<int>(samples[i])));
    }
    EXPECT_NEAR(crossings, 880, 4);
    // Full volume is held to 0.8 of the int16_t range: 0.8 * 32767 is 26213 after the cast, and 1
    // is allowed for rounding. The lower bound then rejects a clip that is too quiet.
    EXPECT_LE(peak, static_cast<int>(0.8 * 32767) + 1);
    EXPECT_GT(peak, 20000);

    SoundRecipe looped = Beep("loop", Wave::Square, 0.1f);
    looped.length = 0.5f;  // a loop keeps its exact length, silence after the notes
    const auto clip = SoundSynth::Make(looped, 8000);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    // At 8000 samples a second, index 3000 is 0.375 s: past the 0.1 s tone, which ends near sample
    // 800, but inside the 4000 samples of the full length.
    EXPECT_EQ(clip->samples()[3000], 0);
    EXPECT_EQ(clip->samples(), SoundSynth::Render(looped, 8000)) << "a made clip holds what Render gives";
}

TEST(SoundSynthTest, AClipMakesItsSamplesOnceWhenFirstRead) {
    int runs = 0;
    const auto clip = AudioClip::FromSampleSource("lazy", 4, 2, [&] {
        ++runs;
        return std::vector<int16_t>{1, 2, 3, 4};
    });
    EXPECT_FLOAT_EQ(clip->length(), 2.0f);
    EXPECT_EQ(runs, 0) << "nothing is rendered before someone reads the samples";
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{1, 2, 3, 4}));
    EXPECT_EQ(clip->samples().size(), 4u);
    EXPECT_EQ(runs, 1);

    // Length 4 at rate 2 needs four samples, and this source returns three.
    const auto wrong = AudioClip::FromSampleSource("short", 4, 2, [] { return std::vector<int16_t>(3, 7); });
    EXPECT_TRUE(wrong->samples().empty()) << "samples contradicting the clip's length are refused";
}

TEST(SoundSynthTest, NoiseIsTheSameForASoundAndDiffersBetweenSounds) {
    ToneLayer n;
    n.wave = Wave::Noise;
    n.duration = 0.1f;
    n.volume = 1;
    // The two recipes differ only in name, so the name must be what varies the noise.
    const SoundRecipe a{"Hit", {n}, 0}, b{"Slash", {n}, 0};
    EXPECT_EQ(SoundSynth::Render(a), SoundSynth::Render(a));
    EXPECT_NE(SoundSynth::Render(a), SoundSynth::Render(b));
}

}  // namespace
