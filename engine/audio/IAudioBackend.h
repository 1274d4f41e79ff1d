#pragma once
// What plays sound. A source plays its clip on one voice and each one-shot on a voice of its own,
// layered on the same source. Voice ids are never reused by one backend; 0 means none. Every call
// with an unknown or finished voice does nothing. Times are real (unscaled) seconds.
#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

using VoiceId = uint64_t;

struct VoiceRequest {
    AudioClipPtr clip;
    int sourceId = 0;  // instance id of the audio source
    std::string sourceName;
    float volume = 1;  // 0..1, the source's volume times the one-shot scale
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
};

class IAudioBackend {
public:
    virtual ~IAudioBackend() = default;
    // Starts a voice at the clip's beginning; 0 when it cannot play.
    virtual VoiceId Play(const VoiceRequest& request) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    virtual void SetVolume(VoiceId voice, float volume) = 0;
    virtual void SetPitch(VoiceId voice, float pitch) = 0;
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // Sounding now: started, not paused, not stopped, not past the end of a clip that does not loop.
    virtual bool IsPlaying(VoiceId voice) const = 0;
    // Seconds into the clip (wrapped on a loop).
    virtual double Position(VoiceId voice) const = 0;
    // Once a frame, from the frame loop.
    virtual void Update() {}
};

}  // namespace engine
