#pragma once
// Synthesized sounds: layers of tones (sine, square, triangle, saw) and noise, each with a pitch
// sweep, an attack and release, optional vibrato, placed at start times and mixed into mono 16-bit
// samples. Noise is drawn from a generator seeded by the sound itself, so a sound is the same
// every time it is made and never disturbs the game's random sequence.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct ToneLayer {
    Wave wave = Wave::Sine;
    float start = 0.0f;     // seconds into the sound
    float duration = 0.1f;  // seconds
    float fromHz = 440.0f;
    float toHz = 440.0f;  // the pitch glides from fromHz to toHz (exponentially)
    float volume = 0.5f;  // 0..1 before mixing
    float attack = 0.005f;
    float release = 0.05f;  // the envelope falls to 0 over the last `release` seconds
    float vibratoHz = 0.0f;
    float vibratoDepth = 0.0f;  // fraction of the pitch
    float smoothing = 0.0f;     // noise only: 0 bright .. 0.99 dull (a one-pole low-pass)
};

struct SoundRecipe {
    std::string name;
    std::vector<ToneLayer> layers;
    float length = 0.0f;  // 0: up to the end of the last layer; a loop sets its exact length
};

class SoundSynth {
public:
    static constexpr int kSampleRate = 22050;

    // How many samples Render gives, without rendering.
    static size_t SampleCount(const SoundRecipe& recipe, int sampleRate = kSampleRate);
    static std::vector<int16_t> Render(const SoundRecipe& recipe, int sampleRate = kSampleRate);
    static std::shared_ptr<AudioClip> Make(const SoundRecipe& recipe, int sampleRate = kSampleRate);
    // Makes and registers every recipe in AudioClipRegistry; returns the count.
    static int RegisterAll(const std::vector<SoundRecipe>& recipes);
};

// Frequency of a note counted in semitones from A4 (440 Hz).
float NoteHz(int semitonesFromA4);

}  // namespace engine
