#include "engine/anim/SkeletonComponent.h"

#include <algorithm>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
detail::LiveList<SkeletonComponent>& Live() {
    return World::Current().Get<detail::LiveList<SkeletonComponent>>();
}
}  // namespace

namespace detail {
void TickSkeletons() {
    Live().ForEachActive([](SkeletonComponent* s) { s->Advance(-1); });
}
}  // namespace detail

SkeletonComponent::~SkeletonComponent() {
    ++gone_;
}

void SkeletonComponent::Awake() {
    AnimationSystem::Ensure();
    Live().Add(this);
    if (skeletonDataAsset) Initialize(skeletonDataAsset);
}

float SkeletonComponent::FrameDelta() const {
    return unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
}

void SkeletonComponent::Initialize(std::shared_ptr<const SkeletonData> data, bool overwrite) {
    if (!data) {
        Debug::LogError("Skeleton of " + (gameObject() ? gameObject()->name() : std::string()) +
                        " has no data");
        return;
    }
    if (skeleton_ && !overwrite && data == skeletonDataAsset) return;
    skeletonDataAsset = data;
    skeleton_ = std::make_shared<Skeleton>(data);
    state_ = std::make_shared<AnimationState>(data);
    if (!initialSkinName.empty()) skeleton_->SetSkin(initialSkinName);
    if (!startingAnimation.empty()) state_->SetAnimation(0, startingAnimation, startingLoop);
    ApplyPose();
}

bool SkeletonComponent::SetSkin(const std::string& name) {
    return skeleton_ && skeleton_->SetSkin(name);
}

bool SkeletonComponent::SetSkin(int index) {
    if (!skeleton_ || skeleton_->data().skins.empty()) return false;
    const int last = static_cast<int>(skeleton_->data().skins.size()) - 1;
    return skeleton_->SetSkin(std::clamp(index, 0, last));
}

void SkeletonComponent::SetFlipX(bool flipped) {
    if (!skeleton_) return;
    // Only a pose change moves bones, and each one updates the world transform itself.
    const float scaleX = flipped ? -1.0f : 1.0f;
    if (skeleton_->scaleX == scaleX) return;
    skeleton_->scaleX = scaleX;
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::SetToSetupPose() {
    if (!skeleton_) return;
    skeleton_->SetToSetupPose();
    skeleton_->UpdateWorldTransform();
}

void SkeletonComponent::ResetPose() {
    if (!skeleton_) return;
    state_->ClearTracks();
    SetToSetupPose();
}

float SkeletonComponent::AnimationDuration(const std::string& animationName) const {
    if (!skeletonDataAsset) return 0;
    const SkeletalAnimation* a = skeletonDataAsset->FindAnimation(animationName);
    return a ? a->duration : 0;
}

glm::vec2 SkeletonComponent::GetBoneLocalPosition(const std::string& boneName) const {
    const Bone* bone = skeleton_ ? skeleton_->FindBone(boneName) : nullptr;
    if (!bone) return glm::vec2(0);
    return {bone->worldX(), bone->worldY()};
}

glm::vec3 SkeletonComponent::GetBoneWorldPosition(const std::string& boneName) const {
    const glm::vec2 p = GetBoneLocalPosition(boneName);
    return transform()->TransformPoint(glm::vec3(p, 0));
}

void SkeletonComponent::Advance(float dt) {
    if (!skeleton_) return;
    if (dt < 0) dt = FrameDelta();
    std::shared_ptr<AnimationState> state = state_;
    state->Update(dt * timeScale);
    ApplyPose();
}

void SkeletonComponent::ApplyPose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
}

}  // namespace engine
