#pragma once
// A clip of the clip-animation components: float curves bound to properties of objects in the
// animated hierarchy, plus named events at times. Transform properties are built in
// ("localPosition.x", "localScale.y", "localEulerAngles.z", "active"); any other property goes to
// the components of the target object that implement IAnimatedProperties.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/IAnimatedProperties.h"

namespace engine {

class GameObject;

enum class WrapMode { Default, Once, Loop, PingPong, ClampForever };

struct CurveBinding {
    std::string path;  // child path from the animated object, "" for the object itself
    std::string property;
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    std::string stringParameter;
    float floatParameter = 0;
    int intParameter = 0;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name, float length = 0);

    const std::string& name() const { return name_; }
    // The explicit length, or the time of the last key or event when that is later.
    float length() const { return length_; }
    void SetLength(float seconds);

    WrapMode wrapMode = WrapMode::Once;
    float frameRate = 60;

    void SetCurve(std::string path, std::string property, AnimationCurve curve);
    const std::vector<CurveBinding>& curves() const { return curves_; }
    void AddEvent(AnimationEvent e);
    // Sorted by time.
    const std::vector<AnimationEvent>& events() const { return events_; }

    // Writes the values of every curve at clip time into the hierarchy under root.
    void SampleAnimation(GameObject* root, float time) const;

    // Local clip time for a running time under a wrap mode.
    float WrapTime(float time, WrapMode mode) const;
    // The events passed while the running time went from `from` to `to` (from excluded unless
    // includeFrom), in the order they are passed; loops repeat them every cycle.
    void CollectEvents(float from, float to, bool includeFrom, WrapMode mode,
                       std::vector<const AnimationEvent*>& out) const;

private:
    std::string name_;
    float length_ = 0;
    std::vector<CurveBinding> curves_;
    std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

// {"name": "Open", "length": 0.5, "wrapMode": "Once"|"Loop"|"PingPong"|"ClampForever",
//  "curves": [{"path": "", "property": "localScale.x", "keys": [[0, 0], [0.5, 1]]}],
//  "events": [{"time": 0.2, "function": "ThrowEvent", "string": "", "float": 0, "int": 0}]}
AnimationClipPtr AnimationClipFromJson(const nlohmann::json& j);

}  // namespace engine
