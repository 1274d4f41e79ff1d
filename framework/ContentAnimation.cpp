/*
 * Plays clips by local names, which the animation component knows only by each clip's own name.
 * PutAnimations builds the map between the two, and the playback calls go through it. current_clip
 * keeps the local name last played, so that Update and the Stop without a name can find its state
 * again. Complete and CompleteAndPlay start routines that wait over several frames and therefore
 * check the animation again after waiting.
 */
#include "framework/ContentAnimation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace {
// A clip this close after its start has just wrapped round.
constexpr float kWrapWindow = 0.1f;
}  // namespace

void ContentAnimation::Awake() {
    // Fetched first, because PutAnimations registers the clips with it.
    anim = GetComponent<engine::Animation>();
    PutAnimations();
}

void ContentAnimation::PutAnimations() {
    _clips.clear();
    for (const Clip& c : clips) {
        // Entries without a clip are passed over before the name check, so a repeated name throws
        // only when both entries have a clip.
        if (!c.clip) continue;
        if (!_clips.emplace(c.name, c.clip).second)
            throw std::invalid_argument("ContentAnimation: the name \"" + c.name + "\" is used twice");
    }
    // The name map is complete by now, so names resolve even on an object with no animation.
    if (!anim) return;
    for (auto& [name, clip] : _clips) anim->AddClip(clip, clip->name());
}

// Searches the configured list, not the map, so it also finds an entry whose clip is not set.
const ContentAnimation::Clip* ContentAnimation::operator[](const std::string& name) const {
    auto it = std::find_if(clips.begin(), clips.end(), [&](const Clip& c) { return c.name == name; });
    return it == clips.end() ? nullptr : &*it;
}

const engine::AnimationClipPtr* ContentAnimation::Find(const std::string& name) const {
    auto it = _clips.find(name);
    return it == _clips.end() ? nullptr : &it->second;
}

std::string ContentAnimation::StateName(const std::string& name) const {
    const engine::AnimationClipPtr* clip = Find(name);
    return clip ? (*clip)->name() : name;
}

std::vector<std::string> ContentAnimation::GetClipNames() const {
    std::vector<std::string> names;
    for (IAnimated* a : gameObject()->GetComponents<IAnimated>())
        for (auto& n : a->GetAnimationNames()) names.push_back(n);
    // unique removes only neighbouring duplicates, so the names have to be sorted first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

void ContentAnimation::Update() {
    // Steps the clip by hand only at a time scale of exactly 0; at 0.5, for example, nothing is
    // added here.
    if (!ignoreTimeScale || engine::Time::timeScale() != 0 || !anim || !anim->isPlaying()) return;
    // current_clip is a local name; the animation knows the clip by the clip's own name.
    if (engine::ClipState* s = anim->GetState(StateName(current_clip)))
        s->AdvanceBy(engine::Time::unscaledDeltaTime());
}

void ContentAnimation::Play(const std::string& clip_name) {
    const engine::AnimationClipPtr* clip = Find(clip_name);
    if (!clip) return;
    current_clip = clip_name;
    if (anim) anim->Play((*clip)->name());
}

engine::WaitWhile ContentAnimation::PlayAndWait(const std::string& clip_name) {
    const engine::AnimationClipPtr* clip = Find(clip_name);
    if (!anim || !clip) return engine::WaitWhile{[] { return false; }};
    Play(clip_name);
    // The wait holds its own reference and state name instead of this component, so it can outlive
    // the component, and it ends when the animation is gone.
    engine::Ref<engine::Animation> a = anim;
    std::string state = (*clip)->name();
    return engine::WaitWhile{[a, state] { return a && a->IsPlaying(state); }};
}

void ContentAnimation::Stop(const std::string& clip_name) {
    if (const engine::AnimationClipPtr* clip = Find(clip_name); clip && anim) anim->Stop((*clip)->name());
    current_clip.clear();
}

void ContentAnimation::Stop() {
    if (anim) anim->Stop(StateName(current_clip));
    current_clip.clear();
}

void ContentAnimation::Complete(const std::string& clip_name) {
    const engine::AnimationClipPtr* clip = Find(clip_name);
    if (!clip || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(CompleteRoutine(*clip));
}

// The clip pointer is taken by value, so the routine keeps its own copy across frames even if
// PutAnimations rebuilds the map.
engine::Routine ContentAnimation::CompleteRoutine(engine::AnimationClipPtr clip) {
    auto wrapped = [&]() -> engine::ClipState* {
        engine::ClipState* s = anim ? anim->GetState(clip->name()) : nullptr;
        if (!s) return nullptr;
        const float length = s->length();
        // Time runs on over the loops, so the remainder gives the place within the current one.
        // With a length of 2, time 5.05 gives 1.05 and the wait goes on; time 6.05 gives 0.05,
        // inside the window, and the wait ends. A zero length counts as being at the start.
        const float t = length > 0 ? std::fmod(s->time(), length) : 0;
        return t > kWrapWindow ? s : nullptr;
    };
    while (wrapped()) co_yield nullptr;
    if (!anim) co_return;
    if (engine::ClipState* s = anim->GetState(clip->name())) s->SetTime(0);
    co_yield nullptr;
    // The animation may have been destroyed during the frame just yielded.
    if (!anim) co_return;
    anim->Stop(clip->name());
    // Stopping rewinds without posing; show the start pose it stopped at.
    clip->SampleAnimation(gameObject(), 0);
    current_clip.clear();
}

void ContentAnimation::CompleteAndPlay(const std::string& clip_name) {
    if (!Find(clip_name) || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(CompleteAndPlayRoutine(clip_name));
}

// The name is taken by value because the routine outlives the call, and a reference could dangle
// after the first yield.
engine::Routine ContentAnimation::CompleteAndPlayRoutine(std::string clip_name) {
    while (anim && anim->isPlaying()) co_yield nullptr;
    if (anim) anim->Play(clip_name);
}

bool ContentAnimation::IsPlaying(const std::string& clip_name) const {
    const engine::AnimationClipPtr* clip = Find(clip_name);
    // Asked by the clip's own name, so two local names bound to one clip both report it as
    // playing.
    return clip && anim && anim->IsPlaying((*clip)->name());
}

bool ContentAnimation::IsPlaying() const {
    return anim && anim->isPlaying();
}
