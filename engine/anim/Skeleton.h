#pragma once
// A posed instance of a skeleton description: bones with local values and world transforms in the
// skeleton's space (flip included), slots with their attachments, and the current skin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Skeleton;

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    // World transform in skeleton space, as of the last Skeleton::UpdateWorldTransform. Worked
    // out on first read, so bones nobody reads cost nothing.
    float a() const { return Fresh().a_; }
    float b() const { return Fresh().b_; }
    float c() const { return Fresh().c_; }
    float d() const { return Fresh().d_; }
    float worldX() const { return Fresh().worldX_; }
    float worldY() const { return Fresh().worldY_; }
    float WorldRotationX() const;  // degrees
    float WorldScaleX() const;
    float WorldScaleY() const;

    void SetToSetupPose();

private:
    friend class Skeleton;
    Bone(const BoneData* data, Bone* parent, const Skeleton* skeleton)
        : data_(data), parent_(parent), skeleton_(skeleton) {
        SetToSetupPose();
    }
    inline const Bone& Fresh() const;
    const BoneData* data_;
    Bone* parent_;
    const Skeleton* skeleton_;
    mutable float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
    mutable float trigRotation_ = 0, cos_ = 1, sin_ = 0;
    mutable bool trigValid_ = false;
    mutable uint32_t pose_ = 0;  // the skeleton's pose these world values belong to
};

class Slot {
public:
    const SlotData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone& bone() const { return *bone_; }
    // The attachment shown: the current skin's for this slot when it has one, else the setup one.
    const std::string& attachment() const { return attachment_; }
    void SetAttachment(std::string name) { attachment_ = std::move(name); }

private:
    friend class Skeleton;
    Slot(const SlotData* data, Bone* bone) : data_(data), bone_(bone) {}
    const SlotData* data_;
    Bone* bone_;
    std::string attachment_;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& dataPtr() const { return data_; }
    // Unique to this instance, never reused (an address can be, by the next skeleton).
    uint64_t serial() const { return serial_; }

    std::vector<std::unique_ptr<Bone>>& bones() { return bones_; }
    const std::vector<std::unique_ptr<Bone>>& bones() const { return bones_; }
    const std::vector<std::unique_ptr<Slot>>& slots() const { return slots_; }
    Bone* rootBone() const { return bones_.empty() ? nullptr : bones_.front().get(); }
    Bone* FindBone(const std::string& name) const;
    Slot* FindSlot(const std::string& name) const;

    // Flip is a negative scale; x and y move the whole skeleton within its space.
    float scaleX = 1, scaleY = 1;
    float x = 0, y = 0;

    // False (and logged) for a skin the description lacks; the current skin stays.
    bool SetSkin(const std::string& skinName);
    bool SetSkin(int index);
    const SkinData* skin() const { return skin_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    // Every bone's world values follow the local pose as it stands now (each is worked out when
    // first read, from the values of this moment: change no local value before reading them).
    void UpdateWorldTransform();

private:
    friend class Bone;
    void UpdateBone(const Bone& bone) const;
    uint32_t pose_ = 0;
    std::shared_ptr<const SkeletonData> data_;
    uint64_t serial_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    const SkinData* skin_ = nullptr;
};

inline const Bone& Bone::Fresh() const {
    if (pose_ != skeleton_->pose_) skeleton_->UpdateBone(*this);
    return *this;
}

}  // namespace engine
