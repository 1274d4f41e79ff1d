#pragma once
// The animation phase of the frame: tweens, clip animations, animators, skeletons, then bone
// followers (so followers see this frame's poses). Registered with the frame loop on first use
// in each world.
#include <algorithm>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AnimationSystem {
public:
    static void Ensure();
};

namespace detail {

// Live components of one kind, in registration order; dead handles are dropped as they are met.
template <class T>
class LiveList {
public:
    void Add(T* c) { items_.emplace_back(c); }
    // Members added meanwhile wait for the next walk; the list is only pruned by the outermost walk.
    template <class F>
    void ForEachActive(F&& f) {
        const size_t n = items_.size();
        bool holes = false;
        ++walks_;
        for (size_t i = 0; i < n && i < items_.size(); ++i) {
            T* c = items_[i].get();
            if (!c) {
                holes = true;
                continue;
            }
            if (c->isActiveAndEnabled()) f(c);
        }
        if (--walks_ == 0 && holes) std::erase_if(items_, [](const Ref<T>& r) { return !r; });
    }
    void Clear() { items_.clear(); }
    size_t size() const { return items_.size(); }

private:
    std::vector<Ref<T>> items_;
    int walks_ = 0;
};

void TickTweens();
void TickClipAnimations();
void TickAnimators();
void TickSkeletons();
void TickBoneFollowers();

}  // namespace detail
}  // namespace engine
