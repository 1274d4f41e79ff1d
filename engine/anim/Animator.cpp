/*
 * Plays one clip at a time on an object and switches between named states. Play, OnEnable and
 * SetController all go through Enter, which stores the state's index, sets the time and poses the
 * object at once. Each frame TickAnimators calls Advance, which moves the time, samples the clip,
 * sends the events passed and then may enter the next state. Current turns the index back into a
 * state, and the two info queries read from it.
 */
#include "engine/anim/Animator.h"

#include <cmath>

#include "engine/anim/AnimationEvents.h"
#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {
detail::LiveList<Animator>& Live() {
    return World::Current().Get<detail::LiveList<Animator>>();
}
}  // namespace

namespace detail {
void TickAnimators() {
    Live().ForEachActive([](Animator* a) {
        a->Advance(a->updateMode == AnimatorUpdateMode::UnscaledTime ? Time::unscaledDeltaTime()
                                                                     : Time::deltaTime());
    });
}
}  // namespace detail

AnimatorStateDef& AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
    if (defaultState_.empty()) defaultState_ = name;
    states_.push_back({std::move(name), std::move(clip), speed, {}});
    // The reference points into the vector, so the next AddState may leave it dangling; set next
    // before adding another state.
    return states_.back();
}

const AnimatorStateDef* AnimatorController::FindState(const std::string& name) const {
    for (auto& s : states_)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<AnimationClipPtr> AnimatorController::animationClips() const {
    std::vector<AnimationClipPtr> out;
    for (auto& s : states_)
        if (s.clip) out.push_back(s.clip);
    return out;
}

void Animator::Awake() {
    AnimationSystem::Ensure();
    Live().Add(this);
}

void Animator::OnEnable() {
    // Re-enabling starts over in the default state, as a freshly loaded object would.
    if (controller_) Enter(controller_->FindState(controller_->defaultState()), 0);
}

void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    controller_ = std::move(controller);
    current_ = -1;
    if (controller_) Enter(controller_->FindState(controller_->defaultState()), 0);
}

bool Animator::HasState(int layer, const std::string& stateName) const {
    return layer == 0 && controller_ && controller_->FindState(stateName);
}

void Animator::Play(const std::string& stateName, int layer, float normalizedTime) {
    const AnimatorStateDef* state = controller_ && layer <= 0 ? controller_->FindState(stateName) : nullptr;
    if (!state) {
        Debug::LogWarning("Animator.Play: no state \"" + stateName + "\" on " + gameObject()->name());
        return;
    }
    if (normalizedTime < 0 && state == Current()) return;
    Enter(state, normalizedTime < 0 ? 0 : normalizedTime);
}

const AnimatorStateDef* Animator::Current() const {
    if (!controller_ || current_ < 0 || current_ >= static_cast<int>(controller_->states().size()))
        return nullptr;
    return &controller_->states()[static_cast<size_t>(current_)];
}

void Animator::Enter(const AnimatorStateDef* state, float normalizedTime) {
    // The index comes from pointer subtraction, so state must point into this controller's own
    // states vector. Null gives -1, and Advance then does nothing.
    current_ = state ? static_cast<int>(state - controller_->states().data()) : -1;
    const float len = state && state->clip ? state->clip->length() : 0;
    // Normalized time is a share of the clip's length: 0.5 in a 2 second clip gives 1 second.
    // Without a clip it is 0.
    time_ = normalizedTime * len;
    eventsFromStart_ = true;
    if (state && state->clip)
        state->clip->SampleAnimation(gameObject(), state->clip->WrapTime(time_, WrapMode::Once));
}

bool Animator::Loops() const {
    const AnimatorStateDef* c = Current();
    return c && c->clip && c->clip->wrapMode == WrapMode::Loop;
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorStateDef* c = Current();
    if (layer != 0 || !c) return info;
    info.name = c->name;
    info.speed = c->speed;
    info.loop = Loops();
    const float len = c->clip ? c->clip->length() : 0;
    const float s = std::fabs(c->speed);
    // A 2 second clip at speed 4 reports 0.5 seconds. The sign is dropped, and speed 0 reports the
    // clip's own length instead of dividing by zero. The animator's own speed is not counted.
    info.length = s > 0 ? len / s : len;
    info.normalizedTime = len > 0 ? time_ / len : 0;
    return info;
}

std::vector<AnimatorClipInfo> Animator::GetCurrentAnimatorClipInfo(int layer) const {
    const AnimatorStateDef* c = Current();
    if (layer != 0 || !c || !c->clip) return {};
    return {AnimatorClipInfo{c->clip, 1}};
}

void Animator::Advance(float dt) {
    const AnimatorStateDef* state = Current();
    if (!state || !state->clip) return;
    // This copy keeps the clip alive through the event handlers, which may replace the controller
    // that holds it.
    AnimationClipPtr clip = state->clip;
    const WrapMode mode = Loops() ? WrapMode::Loop : WrapMode::ClampForever;
    const float from = time_;
    time_ += dt * speed * state->speed;
    clip->SampleAnimation(gameObject(), clip->WrapTime(time_, mode));
    std::vector<const AnimationEvent*> events;
    clip->CollectEvents(from, time_, eventsFromStart_, mode, events);
    eventsFromStart_ = false;
    const bool ended = mode != WrapMode::Loop && time_ >= clip->length();
    const int index = current_;
    // Taken before the events go out, since a handler may swap the controller and leave state
    // dangling.
    const std::string next = state->next;
    for (const AnimationEvent* e : events) AnimationEvents::Send(gameObject(), *e, clip->name());
    // A handler may have switched state; only move on from the state that ended.
    if (ended && current_ == index && !next.empty() && controller_) {
        // Time past the end is dropped: a 1 second clip that reached 1.02 still starts the next
        // state at 0. A next name with no match leaves the ended state in place.
        if (const AnimatorStateDef* n = controller_->FindState(next)) Enter(n, 0);
    }
}

}  // namespace engine
