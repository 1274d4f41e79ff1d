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

AudioClip::AudioClip(std::string name, float lengthSeconds, AudioLoadType loadType)
    : name_(std::move(name)),
      length_(std::isfinite(lengthSeconds) ? std::max(0.0f, lengthSeconds) : 0.0f),
      loadType_(loadType) {}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency) {
    const float length =
        frequency > 0 ? static_cast<float>(samples.size()) / static_cast<float>(frequency) : 0.0f;
    auto clip = std::make_shared<AudioClip>(std::move(name), length);
    clip->samples_ = std::move(samples);
    clip->frequency_ = std::max(0, frequency);
    return clip;
}

void AudioClipRegistry::Register(AudioClipPtr clip) {
    if (!clip) return;
    std::lock_guard lock(R().mutex);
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
