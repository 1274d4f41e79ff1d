#include "engine/anim/BoneFollower.h"

#include <cmath>
#include <cstring>
#include <type_traits>

#include "engine/anim/AnimationSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {
namespace {
detail::LiveList<BoneFollower>& Live() {
    return World::Current().Get<detail::LiveList<BoneFollower>>();
}
}  // namespace

namespace detail {
void TickBoneFollowers() {
    Live().ForEachActive([](BoneFollower* f) { f->Follow(); });
}
}  // namespace detail

void BoneFollower::Awake() {
    AnimationSystem::Ensure();
    Live().Add(this);
}

bool BoneFollower::SetBone(const std::string& name) {
    boneName_ = name;
    cachedBone_ = nullptr;
    return valid();
}

bool BoneFollower::valid() const {
    SkeletonComponent* s = skeletonRenderer.get();
    return s && s->skeleton() && s->skeleton()->FindBone(boneName_);
}

SkeletonComponent* BoneFollower::Owner() {
    // A handle is plain data, and a component it resolved to stays live until it is destroyed,
    // which counts as one gone: the same bytes and the same count mean the same answer.
    static_assert(std::is_trivially_copyable_v<Ref<SkeletonComponent>>);
    if (owner_ && seenGone_ == SkeletonComponent::goneCount() &&
        std::memcmp(&seenRef_, &skeletonRenderer, sizeof seenRef_) == 0)
        return owner_;
    seenRef_ = skeletonRenderer;
    seenGone_ = SkeletonComponent::goneCount();
    owner_ = skeletonRenderer.get();
    return owner_;
}

const Bone* BoneFollower::CachedBone(const SkeletonComponent& owner, const Skeleton& skeleton) {
    // Bones live as long as their skeleton, so the pointer holds while the skeleton and the name do.
    // A skeleton is never shared, so the same one means the same component, and so the same transform.
    if (cachedSkeleton_ == skeleton.serial() && cachedBone_) return cachedBone_;
    cachedSkeleton_ = skeleton.serial();
    cachedBone_ = skeleton.FindBone(boneName_);
    skeletonTransform_ = owner.transform();
    return cachedBone_;
}

void BoneFollower::Follow() {
    SkeletonComponent* s = Owner();
    if (!s) return;
    const Skeleton* skeleton = s->skeleton();
    if (!skeleton) return;
    const Bone* bone = CachedBone(*s, *skeleton);
    if (!bone) return;
    if (!self_) self_ = transform();
    Transform* self = self_;
    Transform* skel = skeletonTransform_;
    const bool flipped = skeleton->scaleX * skeleton->scaleY < 0;

    if (self->parent() == skel) {
        glm::vec3 p = self->localPosition();
        if (followXYPosition) {
            p.x = bone->worldX();
            p.y = bone->worldY();
        }
        if (followZPosition) p.z = 0;
        self->SetLocalPosition(p);
        if (followBoneRotation) {
            glm::vec3 e = self->localEulerAngles();
            e.z = bone->WorldRotationX();
            self->SetLocalEulerAngles(e);
        }
    } else {
        const glm::vec3 target = skel->TransformPoint(glm::vec3(bone->worldX(), bone->worldY(), 0));
        glm::vec3 p = self->position();
        if (followXYPosition) {
            p.x = target.x;
            p.y = target.y;
        }
        if (followZPosition) p.z = target.z;
        self->SetPosition(p);
        if (followBoneRotation)
            self->SetRotation(skel->rotation() * Transform::Euler({0, 0, bone->WorldRotationX()}));
    }

    if (followLocalScale || followSkeletonFlip) {
        glm::vec3 sc = self->localScale();
        if (followLocalScale) {
            sc.x = bone->WorldScaleX();
            sc.y = bone->WorldScaleY();
        }
        if (followSkeletonFlip) sc.y = std::fabs(sc.y) * (flipped ? -1.0f : 1.0f);
        self->SetLocalScale(sc);
    }
}

}  // namespace engine
