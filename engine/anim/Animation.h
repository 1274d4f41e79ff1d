#pragma once
// Clip animation: a component holding named clips; playing one stops the others. Each clip has a
// state with its running time (which keeps growing on a loop), speed and wrap mode. Advanced in
// game time in the animation phase; Sample() applies the current states at once.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Component.h"

namespace engine {

class ClipState {
public:
    const std::string& name() const { return name_; }
    const AnimationClipPtr& clip() const { return clip_; }
    float length() const { return clip_ ? clip_->length() : 0; }

    // Running time in seconds; setting it jumps there without passing events.
    float time() const { return time_; }
    void SetTime(float t);
    float normalizedTime() const { return length() > 0 ? time_ / length() : 0; }
    void SetNormalizedTime(float n) { SetTime(n * length()); }
    // Moves on by dt, passing the events on the way at the next tick or Sample.
    void AdvanceBy(float dt) { time_ += dt; }

    float speed = 1;
    WrapMode wrapMode = WrapMode::Default;  // Default: the clip's own
    bool enabled() const { return playing_; }

private:
    friend class Animation;
    ClipState(std::string name, AnimationClipPtr clip) : name_(std::move(name)), clip_(std::move(clip)) {}
    WrapMode EffectiveWrap() const;
    std::string name_;
    AnimationClipPtr clip_;
    float time_ = 0;
    float eventTime_ = 0;  // time up to which events were sent
    bool playing_ = false;
    bool eventsFromStart_ = false;  // events at eventTime_ itself are still due
};

class Animation : public Component {
public:
    void Awake() override;
    void OnEnable() override;
    bool WantsUpdates() const override { return false; }

    // The default clip, played by Play() and on enable when playAutomatically is set.
    AnimationClipPtr clip;
    bool playAutomatically = true;
    WrapMode wrapMode = WrapMode::Default;

    // Adds (or replaces) the clip under name.
    void AddClip(AnimationClipPtr clip, std::string name);
    void AddClip(const AnimationClipPtr& c) { AddClip(c, c ? c->name() : std::string()); }
    void RemoveClip(const std::string& name);
    int GetClipCount() const { return static_cast<int>(states_.size()); }
    AnimationClipPtr GetClip(const std::string& name) const;
    ClipState* operator[](const std::string& name) const { return GetState(name); }
    ClipState* GetState(const std::string& name) const;

    // Plays the named clip and stops the others; a clip already playing goes on from its time.
    // False for an unknown name.
    bool Play();
    bool Play(const std::string& name);
    // Stops and rewinds.
    void Stop();
    void Stop(const std::string& name);
    void Rewind(const std::string& name);
    bool IsPlaying(const std::string& name) const;
    bool isPlaying() const;

    // Applies the playing states at their current times now (and sends events passed since).
    void Sample();
    // Advances the playing states by dt seconds, as the frame does with game time.
    void Advance(float dt);

private:
    void Tick(ClipState& s, float dt);
    std::vector<std::unique_ptr<ClipState>> states_;
};

}  // namespace engine
