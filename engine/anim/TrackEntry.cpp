#include "engine/anim/TrackEntry.h"

#include <algorithm>
#include <cmath>

namespace engine {

const std::string& TrackEntry::animationName() const {
    static const std::string none;
    return animation_ ? animation_->name : none;
}

float TrackEntry::AnimationTime() const {
    const float duration = animationEnd - animationStart;
    if (loop && duration > 0) return animationStart + std::fmod(trackTime, duration);
    return std::min(trackTime + animationStart, animationEnd);
}

float TrackEntry::TrackComplete() const {
    const float duration = animationEnd - animationStart;
    if (duration != 0) {
        if (loop) return duration * (1 + std::floor(trackTime / duration));
        if (trackTime < duration) return duration;
    }
    return trackTime;
}

}  // namespace engine
