/*
 * Keeps the keys of a curve in time order and computes values between them. Evaluate sends the
 * time through WrapTime, which maps it into the range of the keys, then finds the segment around
 * it by binary search and blends the two keys. That search and the one in AddKey depend on the
 * order set by the constructor and kept by AddKey and RemoveKey. from_json builds its keys first
 * and passes them through the same sorting constructor.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Stable, so keys at the same time keep their given order, and Evaluate takes the last of them
    // from that time on.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would divide by zero in the slope.
    if (t0 == t1) return Constant(t0, t1, v1);
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    if (t0 == t1) return Constant(t0, t1, v1);
    return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
    return AnimationCurve({{t0, value, 0, 0}, {t1, value, 0, 0}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // The first key not earlier than the new one is either the one to replace or the place to
    // insert. With keys at 0 and 1, a key at 0.5 goes in at index 1.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        *it = key;
    } else {
        it = keys_.insert(it, key);
    }
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

// Needs at least one key; Evaluate returns early for an empty curve.
float AnimationCurve::WrapTime(float time) const {
    const float start = keys_.front().time;
    const float end = keys_.back().time;
    const float span = end - start;
    if (span <= 0) return start;
    const CurveWrap mode = time < start ? preWrapMode : time > end ? postWrapMode : CurveWrap::Clamp;
    switch (mode) {
        case CurveWrap::Clamp:
            return std::clamp(time, start, end);
        case CurveWrap::Loop: {
            // fmod keeps the sign of its input, so times before the start need one more span. With
            // keys from 1 to 3, time 0 gives -1, then 1, and so maps to 2.
            float u = std::fmod(time - start, span);
            if (u < 0) u += span;
            return start + u;
        }
        case CurveWrap::PingPong: {
            float u = std::fmod(time - start, 2 * span);
            if (u < 0) u += 2 * span;
            // The second half of the double span runs backwards: with keys from 0 to 2, time 3
            // maps to 1.
            return start + (u <= span ? u : 2 * span - u);
        }
    }
    return time;
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) return 0;
    if (keys_.size() == 1) return keys_.front().value;
    time = WrapTime(time);
    auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                               [](float t, const Keyframe& k) { return t < k.time; });
    if (it == keys_.begin()) return keys_.front().value;
    if (it == keys_.end()) return keys_.back().value;
    const Keyframe& a = *(it - 1);
    const Keyframe& b = *it;
    const float dt = b.time - a.time;
    if (dt <= 0) return b.value;
    // A step holds the left value until the time of the right key, where the search moves on to
    // the next segment.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    // Hermite weights of the two values and two tangents. Tangents are slopes over time, so dt
    // scales them to the segment. With flat tangents and values 0 and 10, s = 0.25 gives h01 =
    // 0.15625 and a result of 1.5625.
    const float h00 = 2 * s3 - 3 * s2 + 1;
    const float h10 = s3 - 2 * s2 + s;
    const float h01 = -2 * s3 + 3 * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

void from_json(const nlohmann::json& j, AnimationCurve& curve) {
    const nlohmann::json& keys = j.is_object() ? j.at("keys") : j;
    if (!keys.is_array()) throw std::invalid_argument("curve keys must be an array");
    std::vector<Keyframe> out;
    bool linear = false;
    for (const auto& k : keys) {
        if (!k.is_array() || (k.size() != 2 && k.size() != 4))
            throw std::invalid_argument("a curve key is [time, value] or [time, value, in, out]");
        Keyframe key{k[0].get<float>(), k[1].get<float>(), 0, 0};
        if (k.size() == 4) {
            key.inTangent = k[2].get<float>();
            key.outTangent = k[3].get<float>();
        } else {
            linear = true;
        }
        out.push_back(key);
    }
    if (linear) {
        // Two-number keys: tangents along the straight segments between neighbours.
        for (size_t i = 0; i < out.size(); ++i) {
            // The outer sides of the first and last key have no neighbour and keep their tangents.
            // Keys [0, 0] and [0.5, 1] get a slope of 2 on the sides facing each other.
            if (i > 0) {
                const float dt = out[i].time - out[i - 1].time;
                out[i].inTangent = dt > 0 ? (out[i].value - out[i - 1].value) / dt : 0;
            }
            if (i + 1 < out.size()) {
                const float dt = out[i + 1].time - out[i].time;
                out[i].outTangent = dt > 0 ? (out[i + 1].value - out[i].value) / dt : 0;
            }
        }
    }
    // Replaces the whole curve, so both wrap modes go back to Clamp.
    curve = AnimationCurve(std::move(out));
}

}  // namespace engine
