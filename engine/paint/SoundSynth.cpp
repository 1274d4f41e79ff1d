/*
 * Turns recipes of timed tone and noise layers into 16-bit samples. Render adds the layers into
 * one float buffer, each shaped by its envelope, then scales the whole down if it is too loud.
 * SampleCount gives the length from the recipe alone, so Make can create a clip before anything is
 * rendered. Noise is seeded from the recipe's name, which makes repeated renders of a recipe
 * agree.
 */
#include "engine/paint/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Random.h"

namespace engine {
namespace {

constexpr float kTau = 2.0f * std::numbers::pi_v<float>;
constexpr float kHeadroom = 0.8f;  // the mix is scaled below full scale so layers never clip hard

// Depends on the bytes and their order; changing the constants would change the sound of the noise
// layers.
uint64_t Seed(const std::string& name) {
    uint64_t h = 1469598103934665603ull;
    for (char c : name) h = (h ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return h;
}

// Linear fades; where attack and release overlap the lower one wins. With a duration of 1 and a
// release of 0.2, the level at 0.9 is 0.5.
float Envelope(const ToneLayer& l, float t) {
    float e = 1.0f;
    if (l.attack > 0.0f && t < l.attack) e = t / l.attack;
    const float left = l.duration - t;
    if (l.release > 0.0f && left < l.release) e = std::min(e, std::max(0.0f, left / l.release));
    return e;
}

// The phase counts cycles, not radians, and only its fraction matters. Noise is made in Render
// instead, from random numbers.
float Oscillator(Wave w, float phase) {
    const float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Square:
            return p < 0.5f ? 0.7f : -0.7f;  // squares sound louder; tamed a little
        case Wave::Triangle:
            return 1.0f - 4.0f * std::fabs(p - 0.5f);
        case Wave::Saw:
            return 0.8f * (2.0f * p - 1.0f);
        case Wave::Noise:
            return 0.0f;
    }
    return 0.0f;
}

}  // namespace

float NoteHz(int semitonesFromA4) {
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// A positive recipe length wins, even if it cuts layers short; otherwise the latest layer end
// counts. A layer starting at 0.25 and lasting 0.5 gives 6000 samples at rate 8000.
size_t SoundSynth::SampleCount(const SoundRecipe& recipe, int sampleRate) {
    const int rate = std::max(1000, sampleRate);
    float end = recipe.length;
    if (end <= 0.0f)
        for (const ToneLayer& l : recipe.layers) end = std::max(end, l.start + l.duration);
    return static_cast<size_t>(std::ceil(std::max(end, 0.0f) * static_cast<float>(rate)));
}

std::vector<int16_t> SoundSynth::Render(const SoundRecipe& recipe, int sampleRate) {
    const int rate = std::max(1000, sampleRate);
    const size_t total = SampleCount(recipe, sampleRate);
    std::vector<float> mix(total, 0.0f);
    // Shared by the layers in turn, so reordering noise layers changes their samples.
    RandomGenerator noise(Seed(recipe.name));

    for (const ToneLayer& l : recipe.layers) {
        const size_t first = static_cast<size_t>(std::max(0.0f, l.start) * static_cast<float>(rate));
        const size_t count = static_cast<size_t>(std::max(0.0f, l.duration) * static_cast<float>(rate));
        // The floor of 1 Hz keeps the ratio and its power below defined.
        const float from = std::max(1.0f, l.fromHz), to = std::max(1.0f, l.toHz);
        float phase = 0.0f, low = 0.0f;
        for (size_t i = 0; i < count && first + i < total; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(rate);
            const float k = l.duration > 0.0f ? t / l.duration : 0.0f;
            // Glides by equal ratios: from 200 to 800 Hz the midpoint is 400.
            float hz = from * std::pow(to / from, k);
            if (l.vibratoHz > 0.0f) hz *= 1.0f + l.vibratoDepth * std::sin(kTau * l.vibratoHz * t);
            float v;
            if (l.wave == Wave::Noise) {
                const float white = noise.Range(-1.0f, 1.0f);
                // Low-pass filter: a smoothing of 0 leaves white noise, values nearer 1 dull it.
                low = l.smoothing * low + (1.0f - l.smoothing) * white;
                v = low;
            } else {
                v = Oscillator(l.wave, phase);
                // Accumulated step by step, so a changing pitch bends the wave without jumps.
                phase += hz / static_cast<float>(rate);
            }
            mix[first + i] += v * l.volume * Envelope(l, t);
        }
    }

    float peak = 0.0f;
    for (float v : mix) peak = std::max(peak, std::fabs(v));
    // Quiet mixes keep their level; a peak of 1.6 is halved.
    const float gain = peak > kHeadroom ? kHeadroom / peak : 1.0f;
    std::vector<int16_t> out(total);
    for (size_t i = 0; i < total; ++i)
        out[i] = static_cast<int16_t>(std::lround(std::clamp(mix[i] * gain, -1.0f, 1.0f) * 32767.0f));
    return out;
}

// The callback holds its own copy of the recipe, as it may run after the caller's is gone.
std::shared_ptr<AudioClip> SoundSynth::Make(const SoundRecipe& recipe, int sampleRate) {
    // Rendered when first played: headless, nothing plays.
    return AudioClip::FromSampleSource(recipe.name, SampleCount(recipe, sampleRate),
                                       std::max(1000, sampleRate),
                                       [recipe, sampleRate] { return Render(recipe, sampleRate); });
}

int SoundSynth::RegisterAll(const std::vector<SoundRecipe>& recipes) {
    for (const SoundRecipe& r : recipes) AudioClipRegistry::Register(Make(r));
    return static_cast<int>(recipes.size());
}

}  // namespace engine
