/*
 * Turns play, pause and volume calls into operations on backend voices: one main voice for the
 * source's clip and a list of one-shot voices, each with its own scale. The methods that touch
 * existing voices first discard stale ids through Prune, or check the generation as Stop does,
 * because an id means something only to the backend that issued it. The pause flag covers the main
 * voice and the one-shots together.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
// std::clamp would let NaN through, so any non-finite value, positive infinity included, falls to
// the lower bound.
float Clamp(float v, float lo, float hi) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : lo;
}
}  // namespace

AudioSource::~AudioSource() {
    Stop();
}

void AudioSource::Awake() {
    Audio::EnsureFrameHook();
    generation_ = Audio::generation();
}

void AudioSource::OnEnable() {
    if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

// After a backend change the ids are forgotten without being stopped, since in the new backend the
// same numbers could name other voices. It is const because queries such as isPlaying call it; the
// voice fields are mutable for that.
void AudioSource::Prune() const {
    if (generation_ != Audio::generation()) {
        main_ = 0;
        oneShots_.clear();
        generation_ = Audio::generation();
        return;
    }
    IAudioBackend& b = Audio::backend();
    // A paused one-shot is not over; only drop those the backend no longer knows as sounding.
    std::erase_if(oneShots_, [&](const OneShot& o) { return !b.IsPlaying(o.voice) && !paused_; });
}

VoiceRequest AudioSource::Request(const AudioClipPtr& clip, float scale, bool oneShot) const {
    VoiceRequest r;
    r.clip = clip;
    r.sourceId = GetInstanceID();
    r.sourceName = gameObject() ? gameObject()->name() : name();
    r.volume = Effective(scale);
    r.pitch = pitch_;
    r.loop = oneShot ? false : loop_;
    r.oneShot = oneShot;
    return r;
}

void AudioSource::SetClip(AudioClipPtr clip) {
    // Setting the same clip again leaves it sounding without a restart.
    if (clip == clip_) return;
    clip_ = std::move(clip);
    Prune();
    if (main_) Audio::backend().Stop(main_);
    main_ = 0;
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    Prune();
    if (main_) Audio::backend().SetLoop(main_, loop);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Clamp(volume, 0, 1);
    Prune();
    IAudioBackend& b = Audio::backend();
    if (main_) b.SetVolume(main_, Effective(1));
    // Each one-shot keeps its own scale: at volume 0.5, one started with scale 0.4 gets 0.2.
    for (const OneShot& o : oneShots_) b.SetVolume(o.voice, Effective(o.scale));
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = Clamp(pitch, 0, 3);
    Prune();
    IAudioBackend& b = Audio::backend();
    if (main_) b.SetPitch(main_, pitch_);
    for (const OneShot& o : oneShots_) b.SetPitch(o.voice, pitch_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the unchanged volume again, so Effective turns it into 0 for every voice when muted
    // and back to the scaled value when not.
    SetVolume(volume_);
}

void AudioSource::Play() {
    Prune();
    IAudioBackend& b = Audio::backend();
    if (main_) b.Stop(main_);
    main_ = 0;
    // The pause flag is shared, so clearing it for the new voice must also resume the one-shots
    // held by the pause, or they would stay silent with the flag off.
    if (paused_) {
        paused_ = false;
        for (const OneShot& o : oneShots_) b.SetPaused(o.voice, false);
    }
    // Checked after the old voice is stopped: Play without a clip or on an inactive source still
    // silences the main voice.
    if (!clip_ || !isActiveAndEnabled()) return;
    main_ = b.Play(Request(clip_, 1, false));
}

void AudioSource::Stop() {
    // With a replaced backend the ids are only dropped, never passed to the new one.
    if (generation_ == Audio::generation()) {
        IAudioBackend& b = Audio::backend();
        if (main_) b.Stop(main_);
        for (const OneShot& o : oneShots_) b.Stop(o.voice);
    }
    main_ = 0;
    oneShots_.clear();
    paused_ = false;
}

void AudioSource::Pause() {
    Prune();
    if (paused_) return;
    paused_ = true;
    IAudioBackend& b = Audio::backend();
    if (main_) b.SetPaused(main_, true);
    for (const OneShot& o : oneShots_) b.SetPaused(o.voice, true);
}

void AudioSource::UnPause() {
    Prune();
    if (!paused_) return;
    paused_ = false;
    IAudioBackend& b = Audio::backend();
    if (main_) b.SetPaused(main_, false);
    for (const OneShot& o : oneShots_) b.SetPaused(o.voice, false);
}

bool AudioSource::isPlaying() const {
    Prune();
    if (paused_) return false;
    IAudioBackend& b = Audio::backend();
    if (main_ && b.IsPlaying(main_)) return true;
    // Prune has just removed the one-shots that ended, and the source is not paused here, so any
    // left are sounding.
    return !oneShots_.empty();
}

float AudioSource::time() const {
    Prune();
    return main_ ? static_cast<float>(Audio::backend().Position(main_)) : 0.0f;
}

void AudioSource::PlayOneShot(AudioClipPtr clip, float volumeScale) {
    if (!clip || !isActiveAndEnabled()) return;
    Prune();
    const float scale = Clamp(volumeScale, 0, 1);
    // A voice of 0 means the backend could not play the clip, so nothing is stored.
    if (VoiceId v = Audio::backend().Play(Request(clip, scale, true))) oneShots_.push_back({v, scale});
}

}  // namespace engine
