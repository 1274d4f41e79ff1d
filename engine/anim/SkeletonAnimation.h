#pragma once
// The skeleton of a scene object. It draws through the render layer's SkeletonRenderer on the same
// object (added when missing): one skeleton item per slot that shows an attachment, in slot
// order, placed by the slot's bone. Sorting layer and order are the renderer's.
#include "engine/anim/SkeletonComponent.h"

namespace engine {

class SkeletonRenderer;

class SkeletonAnimation : public SkeletonComponent {
public:
    void Awake() override;
    SkeletonRenderer* renderer() const;
};

}  // namespace engine
