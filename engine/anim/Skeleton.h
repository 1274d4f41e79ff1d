#pragma once
// A posed instance of a skeleton description: bones with local values and world transforms in the
// skeleton's space (flip included), slots with their attachments, and the current skin.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

class Bone {
public:
    const BoneData& data() const { return *data_; }
    const std::string& name() const { return data_->name; }
    Bone* parent() const { return parent_; }

    // Local pose.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;

    // World transform in skeleton space, valid after Skeleton::UpdateWorldTransform.
    float a() const { return a_; }
    float b() const { return b_; }
    float c() const { return c_; }
    float d() const { return d_; }
    float worldX() const { return worldX_; }
    float worldY() const { return worldY_; }
    float WorldRotationX() const;  // degrees
    float WorldScaleX() const;
    float WorldScaleY() const;

    void SetToSetupPose();

private:
    friend class Skeleton;
    Bone(const BoneData* data, Bone* parent) : data_(data), parent_(parent) { SetToSetupPose(); }
    const BoneData* data_;
    Bone* parent_;
    float a_ = 1, b_ = 0, c_ = 0, d_ = 1, worldX_ = 0, worldY_ = 0;
    float trigRotation_ = 0, cos_ = 1, sin_ = 0;
    bool trigValid_ = false;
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
    void UpdateWorldTransform();

private:
    std::shared_ptr<const SkeletonData> data_;
    uint64_t serial_;
    std::vector<std::unique_ptr<Bone>> bones_;
    std::vector<std::unique_ptr<Slot>> slots_;
    const SkinData* skin_ = nullptr;
};

}  // namespace engine
