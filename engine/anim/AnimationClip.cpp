/*
 * Stores a clip's curves and events and answers two questions about them: what the pose is at a
 * time, and which events lie between two times. SampleAnimation expects a time already folded into
 * the clip by WrapTime, while CollectEvents takes the unfolded running times so that it can count
 * whole cycles. AnimationClipFromJson builds a clip through SetCurve and AddEvent, which lengthen
 * it where a key or event lies past its end.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Cycles walked at most per collection: a huge step on a tiny clip must not spin for ages.
constexpr int kMaxCyclesPerStep = 64;

// Returns false for a property it does not know, which tells SampleAnimation to offer it to the
// object's components.
bool SetTransformProperty(Transform* t, std::string_view property, float value) {
    auto axis = [&](std::string_view prefix) -> int {
        // The name must be the prefix, a dot and one letter: "localScale.y" has 12 characters
        // against the prefix's 10 and gives axis 1, while "localScale.w" gives -1.
        if (property.size() != prefix.size() + 2 || !property.starts_with(prefix) ||
            property[prefix.size()] != '.')
            return -1;
        const char c = property.back();
        return c == 'x' ? 0 : c == 'y' ? 1 : c == 'z' ? 2 : -1;
    };
    if (int a = axis("localPosition"); a >= 0) {
        // The whole vector is read and one axis replaced, so axes without a curve keep their
        // values.
        glm::vec3 p = t->localPosition();
        p[a] = value;
        t->SetLocalPosition(p);
        return true;
    }
    if (int a = axis("localScale"); a >= 0) {
        glm::vec3 s = t->localScale();
        s[a] = value;
        t->SetLocalScale(s);
        return true;
    }
    if (int a = axis("localEulerAngles"); a >= 0) {
        glm::vec3 e = t->localEulerAngles();
        e[a] = value;
        t->SetLocalEulerAngles(e);
        return true;
    }
    // A curve gives numbers, so the flag is cut at one half: 0.5 itself is still off.
    if (property == "active") {
        t->gameObject()->SetActive(value > 0.5f);
        return true;
    }
    return false;
}

WrapMode ParseWrap(const std::string& s) {
    if (s == "Once" || s == "Default") return WrapMode::Once;
    if (s == "Loop") return WrapMode::Loop;
    if (s == "PingPong") return WrapMode::PingPong;
    if (s == "ClampForever") return WrapMode::ClampForever;
    throw std::invalid_argument("unknown wrapMode \"" + s + "\"");
}

}  // namespace

AnimationClip::AnimationClip(std::string name, float length)
    : name_(std::move(name)), length_(std::max(0.0f, length)) {}

void AnimationClip::SetLength(float seconds) {
    length_ = std::max(0.0f, seconds);
}

// A path and property pair has one curve, and a second one replaces the first. The length only
// grows here: a last key at 1.5 stretches a clip of 1 to 1.5, and a shorter replacement does not
// shrink it again.
void AnimationClip::SetCurve(std::string path, std::string property, AnimationCurve curve) {
    if (curve.length() > 0) length_ = std::max(length_, curve.keys().back().time);
    for (auto& b : curves_) {
        if (b.path == path && b.property == property) {
            b.curve = std::move(curve);
            return;
        }
    }
    curves_.push_back({std::move(path), std::move(property), std::move(curve)});
}

void AnimationClip::AddEvent(AnimationEvent e) {
    length_ = std::max(length_, e.time);
    // upper_bound places the new event after those with the same time, so events at one time are
    // sent in the order they were added.
    auto it = std::upper_bound(events_.begin(), events_.end(), e.time,
                               [](float t, const AnimationEvent& x) { return t < x.time; });
    events_.insert(it, std::move(e));
}

void AnimationClip::SampleAnimation(GameObject* root, float time) const {
    if (!root) return;
    for (const CurveBinding& b : curves_) {
        // The path is looked up at each sample, and a child that is not found is passed over
        // without an error.
        Transform* t = b.path.empty() ? root->transform() : root->transform()->Find(b.path);
        if (!t) continue;
        const float value = b.curve.Evaluate(time);
        if (SetTransformProperty(t, b.property, value)) continue;
        // The first component that accepts the property ends the search.
        for (auto* target : t->gameObject()->GetComponents<IAnimatedProperties>())
            if (target->SetAnimatedProperty(b.property, value)) break;
    }
}

// With length 2, a loop turns 5 into 1 and -0.5 into 1.5, and a ping-pong turns 3 into 1 on its
// way back; the other modes clamp. The length test comes first because fmod by zero gives no
// number.
float AnimationClip::WrapTime(float time, WrapMode mode) const {
    if (length_ <= 0) return 0;
    switch (mode) {
        case WrapMode::Loop: {
            float u = std::fmod(time, length_);
            return u < 0 ? u + length_ : u;
        }
        case WrapMode::PingPong: {
            float u = std::fmod(time, 2 * length_);
            if (u < 0) u += 2 * length_;
            return u <= length_ ? u : 2 * length_ - u;
        }
        default:
            return std::clamp(time, 0.0f, length_);
    }
}

void AnimationClip::CollectEvents(float from, float to, bool includeFrom, WrapMode mode,
                                  std::vector<const AnimationEvent*>& out) const {
    // The span leaves out from and includes to, so an event on the border of two calls is sent
    // once. A time that ran backwards collects nothing.
    if (events_.empty() || to < from) return;
    auto inRange = [&](float t, float a, float b, bool withA) { return (withA ? t >= a : t > a) && t <= b; };
    const bool cycles = (mode == WrapMode::Loop || mode == WrapMode::PingPong) && length_ > 0;
    if (!cycles) {
        for (const auto& e : events_)
            if (inRange(e.time, from, std::min(to, length_), includeFrom)) out.push_back(&e);
        return;
    }
    // Walk cycle by cycle; a ping-pong cycle runs backwards every other time.
    const double len = length_;
    // With a loop of length 2, going from 1.5 to 4.5 visits cycles 0, 1 and 2 with the local spans
    // 1.5 to 2, 0 to 2 and 0 to 0.5. An event at 0.3 is therefore collected twice.
    double cycle = std::floor(from / len);
    for (int n = 0; n < kMaxCyclesPerStep && cycle * len <= to; ++n, cycle += 1) {
        const double base = cycle * len;
        const bool backwards = mode == WrapMode::PingPong && (static_cast<int64_t>(cycle) % 2 != 0);
        const double a = std::max<double>(from, base) - base;
        const double b = std::min<double>(to, base + len) - base;
        const bool withA = includeFrom && n == 0;
        if (!backwards) {
            // In later cycles the span starts at 0, which is left out, so an event at time 0 needs
            // its own condition to be sent when a loop restarts.
            for (const auto& e : events_)
                if (inRange(e.time, static_cast<float>(a), static_cast<float>(b),
                            withA || (n > 0 && e.time == 0)))
                    out.push_back(&e);
        } else {
            // Running backwards, events come in reverse order and are measured from the end: with
            // length 2, an event at 0.5 is met 1.5 into the cycle.
            for (auto it = events_.rbegin(); it != events_.rend(); ++it) {
                const double local = len - it->time;
                if ((withA ? local >= a : local > a) && local <= b) out.push_back(&*it);
            }
        }
    }
}

// Only the name is required at the top level. Without a length the clip starts at 0 and grows to
// its last key or event.
AnimationClipPtr AnimationClipFromJson(const nlohmann::json& j) {
    auto clip = std::make_shared<AnimationClip>(j.at("name").get<std::string>(), j.value("length", 0.0f));
    if (j.contains("wrapMode")) clip->wrapMode = ParseWrap(j.at("wrapMode").get<std::string>());
    if (j.contains("curves")) {
        for (const auto& c : j.at("curves")) {
            AnimationCurve curve;
            from_json(c.at("keys"), curve);
            clip->SetCurve(c.value("path", std::string()), c.at("property").get<std::string>(),
                           std::move(curve));
        }
    }
    if (j.contains("events")) {
        for (const auto& e : j.at("events")) {
            AnimationEvent ev;
            ev.time = e.at("time").get<float>();
            // An infinite time would make the clip's length infinite through AddEvent, and a
            // negative one would lie before its start.
            if (!std::isfinite(ev.time) || ev.time < 0)
                throw std::invalid_argument("event time must be >= 0");
            ev.functionName = e.at("function").get<std::string>();
            ev.stringParameter = e.value("string", std::string());
            ev.floatParameter = e.value("float", 0.0f);
            ev.intParameter = e.value("int", 0);
            clip->AddEvent(std::move(ev));
        }
    }
    return clip;
}

}  // namespace engine
