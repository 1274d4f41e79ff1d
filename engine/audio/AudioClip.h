#pragma once
// A sound asset: a name, a length, and where the backend finds its samples (a file, or samples
// generated in memory). Streaming clips (music) are read as they play instead of loaded whole.
// Clips are shared, immutable once registered, and found by name in the registry.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

enum class AudioLoadType { DecompressOnLoad, Streaming };

class AudioClip {
public:
    AudioClip(std::string name, float lengthSeconds,
              AudioLoadType loadType = AudioLoadType::DecompressOnLoad);
    // Mono 16-bit samples made in memory; the length follows from their count.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, std::vector<int16_t> samples,
                                                  int frequency);
    // As FromSamples, the `count` samples made by `source` when first read: clips nothing plays
    // (headless) are never made.
    static std::shared_ptr<AudioClip> FromSampleSource(std::string name, size_t count, int frequency,
                                                       std::function<std::vector<int16_t>()> source);

    const std::string& name() const { return name_; }
    float length() const { return length_; }
    AudioLoadType loadType() const { return loadType_; }

    // The file the backend reads; empty for generated clips.
    std::filesystem::path file;
    const std::vector<int16_t>& samples() const;
    int frequency() const { return frequency_; }

private:
    std::string name_;
    float length_;
    AudioLoadType loadType_;
    mutable std::vector<int16_t> samples_;
    mutable std::function<std::vector<int16_t>()> sampleSource_;
    mutable std::once_flag sampled_;
    size_t sampleCount_ = 0;
    int frequency_ = 0;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// Clips by name. Registering a name again replaces the clip.
class AudioClipRegistry {
public:
    static void Register(AudioClipPtr clip);
    static AudioClipPtr Find(const std::string& name);
    static std::vector<std::string> Names();
    static void Clear();
};

}  // namespace engine
