#pragma once
// A backend that plays nothing and keeps account: every voice started, on which source, at which
// volume, when it started and ended, and how long it sounded, by a real-time clock (by default
// Time::realtimeSinceStartup, which follows the stepped frames in tests and headless runs).
#include <deque>
#include <functional>
#include <map>
#include <vector>

#include "engine/audio/IAudioBackend.h"

namespace engine {

struct PlayRecord {
    VoiceId voice = 0;
    std::string clip;
    int sourceId = 0;
    std::string sourceName;
    float startVolume = 1;
    float volume = 1;  // the latest volume given
    float pitch = 1;
    bool loop = false;
    bool oneShot = false;
    double startTime = 0;
    double endTime = -1;       // -1 while it sounds
    double playedSeconds = 0;  // real seconds it sounded, pauses excluded
    bool stopped = false;      // ended by Stop rather than by reaching its end
    bool playing() const { return endTime < 0; }
};

class NullAudioBackend : public IAudioBackend {
public:
    explicit NullAudioBackend(std::function<double()> clock = {});

    VoiceId Play(const VoiceRequest& request) override;
    void Stop(VoiceId voice) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void SetVolume(VoiceId voice, float volume) override;
    void SetPitch(VoiceId voice, float pitch) override;
    void SetLoop(VoiceId voice, bool loop) override;
    bool IsPlaying(VoiceId voice) const override;
    double Position(VoiceId voice) const override;
    void Update() override;

    // The most recent records (at most kMaxHistory), oldest first.
    const std::deque<PlayRecord>& history() const;
    const PlayRecord* Find(VoiceId voice) const;
    int PlayCount(const std::string& clip) const;
    std::vector<PlayRecord> Playing() const;
    void ClearHistory();

    static constexpr size_t kMaxHistory = 4096;

private:
    struct Voice {
        AudioClipPtr clip;
        double position = 0;
        double last = 0;
        float pitch = 1;
        bool loop = false;
        bool paused = false;
    };
    double Now() const;
    // Brings every voice up to now; ended voices get their end time.
    void Advance() const;
    PlayRecord* Record(VoiceId voice) const;
    void End(VoiceId voice, double at, bool stopped) const;

    std::function<double()> clock_;
    VoiceId next_ = 1;
    mutable std::map<VoiceId, Voice> voices_;
    mutable std::deque<PlayRecord> history_;
};

}  // namespace engine
