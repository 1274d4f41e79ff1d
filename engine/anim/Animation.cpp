/*
 * Plays named clips on a game object: it chooses the playing state, moves its time, applies the
 * curves and sends the events passed. TickClipAnimations calls Advance on the active components in
 * the live list, and Advance hands each playing state to Tick. A state has two clocks, its running
 * time and the time up to which events were sent; the span between them is what the next Tick
 * collects.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
// The list belongs to the current World, so components are ticked only with the world they
// registered in.
detail::LiveList<Animation>& Live() {
    return World::Current().Get<detail::LiveList<Animation>>();
}
}  // namespace

namespace detail {
void TickClipAnimations() {
    const float dt = Time::deltaTime();
    Live().ForEachActive([dt](Animation* a) { a->Advance(dt); });
}
}  // namespace detail

// Moving both clocks together leaves no span to collect: after a jump from 0.2 to 1.5, an event at
// 1.0 is not sent, nor is one exactly at 1.5.
void ClipState::SetTime(float t) {
    time_ = t;
    eventTime_ = t;
    eventsFromStart_ = false;
}

// The state's mode goes before the clip's, and Once is the last resort, so the result is never
// Default and Tick can compare with Once directly.
WrapMode ClipState::EffectiveWrap() const {
    if (wrapMode != WrapMode::Default) return wrapMode;
    return clip_ && clip_->wrapMode != WrapMode::Default ? clip_->wrapMode : WrapMode::Once;
}

void Animation::Awake() {
    AnimationSystem::Ensure();
    Live().Add(this);
    if (clip && !GetState(clip->name())) AddClip(clip);
}

void Animation::OnEnable() {
    if (playAutomatically && clip) Play();
}

// Replacing a clip keeps its state, with time, speed and playing flag. A new state copies the
// component's wrapMode now, so later changes to that field do not reach it.
void Animation::AddClip(AnimationClipPtr c, std::string name) {
    if (!c) return;
    for (auto& s : states_) {
        if (s->name_ == name) {
            s->clip_ = std::move(c);
            return;
        }
    }
    auto state = std::unique_ptr<ClipState>(new ClipState(std::move(name), std::move(c)));
    state->wrapMode = wrapMode;
    states_.push_back(std::move(state));
}

// Destroys the state, so a ClipState pointer taken earlier for this name is no longer valid.
void Animation::RemoveClip(const std::string& name) {
    std::erase_if(states_, [&](const auto& s) { return s->name_ == name; });
}

AnimationClipPtr Animation::GetClip(const std::string& name) const {
    ClipState* s = GetState(name);
    return s ? s->clip_ : nullptr;
}

ClipState* Animation::GetState(const std::string& name) const {
    for (auto& s : states_)
        if (s->name_ == name) return s.get();
    return nullptr;
}

bool Animation::Play() {
    if (!clip) return false;
    if (!GetState(clip->name())) AddClip(clip);
    return Play(clip->name());
}

bool Animation::Play(const std::string& name) {
    ClipState* target = GetState(name);
    if (!target) return false;
    for (auto& s : states_)
        if (s.get() != target && s->playing_) {
            s->playing_ = false;
            s->SetTime(0);
        }
    // A start goes on from the state's current time, which may have been set beforehand, and marks
    // events at exactly that time as due. Otherwise an event at 0 would be missed.
    if (!target->playing_) {
        target->playing_ = true;
        target->eventTime_ = target->time_;
        target->eventsFromStart_ = true;
    }
    return true;
}

void Animation::Stop() {
    for (auto& s : states_) {
        s->playing_ = false;
        s->SetTime(0);
    }
}

void Animation::Stop(const std::string& name) {
    if (ClipState* s = GetState(name)) {
        s->playing_ = false;
        s->SetTime(0);
    }
}

void Animation::Rewind(const std::string& name) {
    if (ClipState* s = GetState(name)) s->SetTime(0);
}

bool Animation::IsPlaying(const std::string& name) const {
    ClipState* s = GetState(name);
    return s && s->playing_;
}

bool Animation::isPlaying() const {
    for (auto& s : states_)
        if (s->playing_) return true;
    return false;
}

void Animation::Sample() {
    Advance(0);
}

void Animation::Advance(float dt) {
    // Snapshot: an event handler may play or remove clips.
    std::vector<ClipState*> playing;
    for (auto& s : states_)
        if (s->playing_) playing.push_back(s.get());
    for (ClipState* s : playing) {
        if (!GetState(s->name_) || !s->playing_) continue;
        Tick(*s, dt);
    }
}

void Animation::Tick(ClipState& s, float dt) {
    const AnimationClip& c = *s.clip_;
    const WrapMode mode = s.EffectiveWrap();
    s.time_ += dt * s.speed;
    // With length 1, time 0.9 and a step of 0.2, the time becomes 1.1: the pose is taken at 1.0,
    // events after 0.9 up to 1.0 are collected, and the state then stops and rewinds.
    const bool ends = mode == WrapMode::Once && s.time_ >= c.length();
    c.SampleAnimation(gameObject(), c.WrapTime(s.time_, mode));

    std::vector<const AnimationEvent*> events;
    c.CollectEvents(s.eventTime_, s.time_, s.eventsFromStart_, mode, events);
    s.eventTime_ = s.time_;
    s.eventsFromStart_ = false;
    // A clip that played once stops at its end and rewinds, after its last events.
    AnimationClipPtr keep = s.clip_;
    if (ends) {
        s.playing_ = false;
        s.SetTime(0);
    }
    // Sent last, when the state is settled, so a handler may play the same clip again. The events
    // point into the clip, which keep holds alive if a handler replaces it.
    for (const AnimationEvent* e : events) AnimationEvents::Send(gameObject(), *e, keep->name());
}

}  // namespace engine
