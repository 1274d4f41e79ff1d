#pragma once
// The small motion a unit shows in the window while it has no real skeletal art: a breathing idle,
// a bobbing run, a lunge for attacks, a shake when hit and a sinking fade when dying. Driven by the
// animation playing on the unit's first track.
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>

namespace engine {

enum class UnitMotion { Idle, Run, Attack, Hit, Die };

// Animation name -> motion: names starting with "attack", "shot", "skill" or "ult" lunge, "hit"
// shakes, "die" or "death" sinks, "run", "move" or "walk" bobs; anything else idles.
UnitMotion DefaultMotionOf(std::string_view animationName);
using MotionRule = std::function<UnitMotion(std::string_view animationName)>;

// Offsets are in sprite sizes (x along the facing), scale multiplies the sprite, alpha its colour.
struct MotionPose {
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
    float alpha = 1.0f;
};

// The pose at `time` seconds into an animation of `length` seconds (looping motions wrap).
MotionPose MotionAt(UnitMotion motion, float time, float length);

}  // namespace engine
