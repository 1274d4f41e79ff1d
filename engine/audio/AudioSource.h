#pragma once
// A component that plays clips: its own clip (looping or not; music is a looping source with a
// streaming clip) and one-shots layered over it on the same source. Volume and pitch changes reach
// what is sounding, one-shots included. Sound runs in real time, whatever the game's time scale.
// Deactivating or destroying the object stops everything it plays.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/IAudioBackend.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
public:
    ~AudioSource() override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    bool WantsUpdates() const override { return false; }

    const AudioClipPtr& clip() const { return clip_; }
    // A different clip silences the one sounding (one-shots go on); Play starts the new one.
    void SetClip(AudioClipPtr clip);
    bool loop() const { return loop_; }
    void SetLoop(bool loop);
    // 0..1.
    float volume() const { return volume_; }
    void SetVolume(float volume);
    // 0..3.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    bool mute() const { return mute_; }
    void SetMute(bool mute);
    bool playOnAwake = true;

    // Starts the clip from its beginning (restarting it when it sounds); one-shots go on.
    void Play();
    // Stops the clip and every one-shot.
    void Stop();
    void Pause();
    void UnPause();
    // The clip or any one-shot sounds (a paused source does not).
    bool isPlaying() const;
    // Seconds into the clip.
    float time() const;

    // Plays a clip once over whatever sounds, at the source's volume times volumeScale.
    void PlayOneShot(AudioClipPtr clip, float volumeScale = 1);

private:
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    float Effective(float scale) const { return mute_ ? 0.0f : volume_ * scale; }
    // Drops voices of a replaced backend and one-shots that ended.
    void Prune() const;
    VoiceRequest Request(const AudioClipPtr& clip, float scale, bool oneShot) const;

    AudioClipPtr clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    bool mute_ = false;
    bool paused_ = false;
    mutable VoiceId main_ = 0;
    mutable std::vector<OneShot> oneShots_;
    mutable uint64_t generation_ = 0;
};

}  // namespace engine
