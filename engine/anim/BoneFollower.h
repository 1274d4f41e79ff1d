#pragma once
// Keeps its object on a bone of a skeleton component, after the skeletons were posed each frame.
// A follower that is a child of the skeleton's object sets its local position; otherwise its world
// position. Each channel can be switched off (x and y only is the usual effect set-up).
#include <string>

#include "engine/anim/SkeletonComponent.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class BoneFollower : public Component {
public:
    void Awake() override;
    bool WantsUpdates() const override { return false; }

    Ref<SkeletonComponent> skeletonRenderer;
    bool followXYPosition = true;
    bool followZPosition = true;
    bool followBoneRotation = true;
    bool followLocalScale = false;
    bool followSkeletonFlip = true;

    // False when the skeleton has no such bone (the follower then stays where it is).
    bool SetBone(const std::string& name);
    const std::string& boneName() const { return boneName_; }
    bool valid() const;
    // Moves the object onto the bone now.
    void Follow();

private:
    // The component skeletonRenderer names, resolved again only when the handle's bytes changed
    // or some skeleton component went since the last time.
    SkeletonComponent* Owner();
    // The bone met last time, found again when the skeleton or the name changed.
    const Bone* CachedBone(const SkeletonComponent& owner, const Skeleton& skeleton);
    Ref<SkeletonComponent> seenRef_;
    SkeletonComponent* owner_ = nullptr;
    uint64_t seenGone_ = 0;
    uint64_t cachedSkeleton_ = 0;
    const Bone* cachedBone_ = nullptr;
    // The transforms of this object and of the skeleton's, fixed for as long as each lives: read
    // here, they spare the frame a visit to both objects.
    Transform* self_ = nullptr;
    Transform* skeletonTransform_ = nullptr;
    std::string boneName_;
};

}  // namespace engine
