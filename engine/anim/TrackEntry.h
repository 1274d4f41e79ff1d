#pragma once
// One animation queued or playing on a track of an AnimationState.
#include <limits>
#include <memory>
#include <string>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class TrackEntry;
using TrackEntryPtr = std::shared_ptr<TrackEntry>;

// An event key as it fires: its name, the animation time it sits at and its values.
struct SkeletonEvent {
    std::string name;
    float time = 0;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class TrackEntry {
public:
    const SkeletalAnimation* animation() const { return animation_; }
    const std::string& animationName() const;
    int trackIndex() const { return trackIndex_; }

    bool loop = false;
    float timeScale = 1;
    // Seconds (of the entry's own time) before it starts; for a queued entry, counted from the
    // start of the entry before it.
    float delay = 0;
    // Seconds played, scaled by the time scales.
    float trackTime = 0;
    // The entry ends (and leaves its track) when trackTime reaches this.
    float trackEnd = std::numeric_limits<float>::max();
    float animationStart = 0;
    float animationEnd = 0;  // the animation's duration by default
    float mixDuration = 0;   // kept for callers; poses switch at once

    float TrackEnd() const { return trackEnd; }
    void SetTrackEnd(float t) { trackEnd = t; }
    // Time within the animation: wrapped on a loop, held at the end otherwise.
    float AnimationTime() const;
    // Track time at which the current pass completes (the next loop's end on a loop).
    float TrackComplete() const;
    bool IsComplete() const { return trackTime >= animationEnd - animationStart; }
    TrackEntry* next() const { return next_.get(); }

    Event<TrackEntry*> Start;
    Event<TrackEntry*> Interrupt;
    Event<TrackEntry*> Complete;
    Event<TrackEntry*> End;
    Event<TrackEntry*, const SkeletonEvent&> OnEvent;

private:
    friend class AnimationState;
    const SkeletalAnimation* animation_ = nullptr;
    int trackIndex_ = 0;
    float processed_ = -1;  // track time up to which events were queued; -1 before the first
    bool completedOnce_ = false;
    TrackEntryPtr next_;
};

}  // namespace engine
