/*
 * Builds clips from a plain length, ready samples or a deferred source, and keeps them in a
 * process-wide map guarded by a mutex. A deferred clip knows its length at once from the promised
 * count, while its samples are made on the first read and stored. The registry hands out shared
 * pointers, so a clip that is replaced or cleared there lives on for whoever still holds it.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>

namespace engine {
namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, AudioClipPtr> clips;
};
Registry& R() {
    static Registry r;
    return r;
}
}  // namespace

// A negative or non-finite length becomes 0; an infinite one would otherwise pass std::max and
// give a clip that never ends.
AudioClip::AudioClip(std::string name, float lengthSeconds, AudioLoadType loadType)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f),
      loadType_(loadType) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency) {
    // For example, 22050 samples at 44100 give 0.5 seconds. A frequency of 0 or less gives length
    // 0 instead of a division by zero.
    const float length =
        frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.0f;
    auto clip = std::make_shared<AudioClip>(std::move(name), length);
    clip->samples_ = std::move(samples);
    clip->frequency_ = std::max(0, frequency);
    return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromSampleSource(std::string name, size_t count, int frequency,
                                                       std::function<std::vector<int16_t>()> source) {
    const float length = frequency > 0 ? static_cast<float>(count) / static_cast<float>(frequency) : 0.0f;
    auto clip = std::make_shared<AudioClip>(std::move(name), length);
    clip->sampleCount_ = count;
    clip->sampleSource_ = std::move(source);
    clip->frequency_ = std::max(0, frequency);
    return clip;
}

const std::vector<int16_t>& AudioClip::samples() const {
    // Once, even if the backend's thread and the game's ask together.
    std::call_once(sampled_, [this] {
        // Clips built from ready samples have no source and return what they hold. If the source
        // throws, call_once stays unset and the next read tries again.
        if (!sampleSource_) return;
        std::vector<int16_t> made = sampleSource_();
        sampleSource_ = nullptr;
        // The length was told from the count: samples of another count would contradict it.
        if (made.size() == sampleCount_) samples_ = std::move(made);
    });
    return samples_;
}

void AudioClipRegistry::Register(AudioClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(R().mutex);
    // std::move is only a cast here, so the clip is still intact when its name is read for the
    // key.
    R().clips[clip->name()] = std::move(clip);
}

AudioClipPtr AudioClipRegistry::Find(const std::string& name) {
    std::lock_guard lock(R().mutex);
    auto it = R().clips.find(name);
    return it == R().clips.end() ? nullptr : it->second;
}

std::vector<std::string> AudioClipRegistry::Names() {
    std::lock_guard lock(R().mutex);
    std::vector<std::string> out;
    for (auto& [name, clip] : R().clips) out.push_back(name);
    return out;
}

void AudioClipRegistry::Clear() {
    std::lock_guard lock(R().mutex);
    R().clips.clear();
}

}  // namespace engine
