#pragma once
// What the skeleton components share: a skeleton posed by an animation state, advanced once a
// frame in the animation phase by the frame time times the component's time scale. Bone
// positions in the world follow the skeleton's flip and the object's transform.
#include <cstdint>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"

namespace engine {

class SkeletonComponent : public Component {
public:
    ~SkeletonComponent() override;
    void Awake() override;
    bool WantsUpdates() const override { return false; }

    // Builds the skeleton and its state from the description (again when overwrite is set),
    // applies initialSkinName and starts startingAnimation when they are set.
    void Initialize(std::shared_ptr<const SkeletonData> data, bool overwrite = false);
    bool valid() const { return skeleton_ != nullptr; }

    std::shared_ptr<const SkeletonData> skeletonDataAsset;
    std::string initialSkinName;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1;
    // Advance by real time instead of game time (interface graphics shown while the game stands).
    bool unscaledTime = false;

    Skeleton* skeleton() const { return skeleton_.get(); }
    AnimationState* animationState() const { return state_.get(); }

    // Skin by name, or by index clamped to the skins there are; the slots take the setup pose.
    bool SetSkin(const std::string& name);
    bool SetSkin(int index);
    // Facing: scaleX of the skeleton, -1 for flipped.
    void SetFlipX(bool flipped);
    bool flipX() const { return skeleton_ && skeleton_->scaleX < 0; }
    void SetToSetupPose();
    // Setup pose and every track cleared.
    void ResetPose();
    // Length in seconds of a named animation of the description, 0 when it has none.
    float AnimationDuration(const std::string& animationName) const;

    // The bone's position in the skeleton's space, and in the world through this object's transform.
    glm::vec2 GetBoneLocalPosition(const std::string& boneName) const;
    glm::vec3 GetBoneWorldPosition(const std::string& boneName) const;

    // Advances state and pose by dt seconds (before the component's time scale), as the frame does.
    void Advance(float dt);
    // Recomputes the pose from the state now.
    void ApplyPose();

    // Skeleton components destroyed so far, in any world: while it stands still, a component
    // found live is live still.
    static uint64_t goneCount() { return gone_; }

protected:
    virtual float FrameDelta() const;

private:
    static inline uint64_t gone_ = 0;
    // Shared so that a listener re-initialising us mid-update does not pull the state away.
    std::shared_ptr<Skeleton> skeleton_;
    std::shared_ptr<AnimationState> state_;
};

}  // namespace engine
