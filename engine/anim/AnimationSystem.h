#pragma once
// The animation phase of the frame: tweens, clip animations, animators, skeletons, then bone
// followers (so followers see this frame's poses). Registered with the frame loop on first use
// in each world.
#include <cstdint>

#include "engine/core/detail/ComponentLifecycle.h"
#include "engine/core/detail/Roster.h"

namespace engine {

class AnimationSystem {
public:
    static void Ensure();
};

namespace detail {

// Components of one kind, called in the order they were added while active and enabled; the
// walk meets only those, as raw pointers.
template <class T>
class LiveList {
public:
    void Add(T* c) { ComponentLifecycle::SeatInKind(c, &roster_, next_++); }
    // Members added meanwhile wait for the next walk.
    template <class F>
    void ForEachActive(F&& f) {
        roster_.ForEach([&f](Component* c) { f(static_cast<T*>(c)); }, RosterKey{0, next_});
    }

private:
    Roster roster_;
    uint64_t next_ = 0;
};

void TickTweens();
void TickClipAnimations();
void TickAnimators();
void TickSkeletons();
void TickBoneFollowers();

}  // namespace detail
}  // namespace engine
