#pragma once
// Sound through SDL2_mixer: each voice is a mixer channel (more channels are allocated when all are
// busy), clips become mixer chunks on first play (generated samples through an in-memory WAV,
// files through the mixer's loaders; a clip with neither plays silence of its length, so its
// timing holds). Positions follow a steady clock from the start, pauses excluded.
//
// The mixer has no pitch control: the pitch is kept but not heard. A loop switched off while
// playing ends at the end of the current pass; switched on, the voice starts again when it ends.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/IAudioBackend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public IAudioBackend {
public:
    // Null (the reason in error) when no audio device opens. The clock defaults to a steady one.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* error = nullptr,
                                                 std::function<double()> clock = {});
    ~SdlAudioBackend() override;
    SdlAudioBackend(const SdlAudioBackend&) = delete;
    SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update() override;

    int channels() const { return static_cast<int>(owner_.size()); }
    size_t voices() const { return voices_.size(); }

private:
    struct Voice {
        AudioClipPtr clip;
        int channel = -1;
        bool loop = false;
        bool paused = false;
        float pitch = 1;
        double started = 0;  // clock time the current pass began, shifted by pauses
        double pausedAt = 0;
    };
    SdlAudioBackend() = default;
    Mix_Chunk* Chunk(const AudioClipPtr& clip);
    int StartChannel(Mix_Chunk* chunk, bool loop);
    const Voice* Live(VoiceId id) const;
    double Now() const;

    std::function<double()> clock_;
    VoiceId next_ = 1;
    std::map<VoiceId, Voice> voices_;
    std::vector<VoiceId> owner_;  // voice on each channel, 0 for none
    struct CachedChunk {
        AudioClipPtr clip;  // keeps the clip the chunk was made from alive and identical
        Mix_Chunk* chunk = nullptr;
    };
    std::map<const AudioClip*, CachedChunk> chunks_;
};

}  // namespace engine
