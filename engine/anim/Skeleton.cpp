/*
 * Builds a posed skeleton from shared data and works out bone world transforms on demand.
 * UpdateWorldTransform only raises a pose counter; a bone whose own counter differs is recomputed
 * by UpdateBone at its next read, which first brings its parent up to date. A bone already read
 * keeps its world values until the next UpdateWorldTransform. Slots start from the setup
 * attachment, which the current skin may replace.
 */
#include "engine/anim/Skeleton.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr float kDegRad = std::numbers::pi_v<float> / 180.0f;
}

// The angle of the bone's x axis, the column (a, c): a = 0 and c = 2 give 90 degrees.
float Bone::WorldRotationX() const {
    Fresh();
    return std::atan2(c_, a_) / kDegRad;
}
// A length, so it is never negative and a flip does not show here.
float Bone::WorldScaleX() const {
    Fresh();
    return std::sqrt(a_ * a_ + c_ * c_);
}
float Bone::WorldScaleY() const {
    Fresh();
    return std::sqrt(b_ * b_ + d_ * d_);
}

void Bone::SetToSetupPose() {
    x = data_->x;
    y = data_->y;
    rotation = data_->rotation;
    scaleX = data_->scaleX;
    scaleY = data_->scaleY;
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    static uint64_t lastSerial = 0;
    // The first serial is 1, so 0 can stand for no skeleton in a cache.
    serial_ = ++lastSerial;
    bones_.reserve(data_->bones.size());
    for (const BoneData& bd : data_->bones) {
        // Parents must come before their children in the data, or this reads past the bones built
        // so far. The pointers stay good because each bone is its own allocation.
        Bone* parent = bd.parent >= 0 ? bones_[static_cast<size_t>(bd.parent)].get() : nullptr;
        bones_.push_back(std::unique_ptr<Bone>(new Bone(&bd, parent, this)));
    }
    for (const SlotData& sd : data_->slots)
        slots_.push_back(std::unique_ptr<Slot>(new Slot(&sd, bones_[static_cast<size_t>(sd.bone)].get())));
    if (!data_->skins.empty()) skin_ = &data_->skins.front();
    SetSlotsToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(const std::string& name) const {
    for (auto& b : bones_)
        if (b->name() == name) return b.get();
    return nullptr;
}

Slot* Skeleton::FindSlot(const std::string& name) const {
    for (auto& s : slots_)
        if (s->name() == name) return s.get();
    return nullptr;
}

bool Skeleton::SetSkin(const std::string& skinName) {
    const SkinData* s = data_->FindSkin(skinName);
    if (!s) {
        Debug::LogWarning("Skeleton " + data_->name + ": no skin \"" + skinName + "\"");
        return false;
    }
    skin_ = s;
    // This also drops attachments set by hand through SetAttachment, in every slot.
    SetSlotsToSetupPose();
    return true;
}

bool Skeleton::SetSkin(int index) {
    if (index < 0 || index >= static_cast<int>(data_->skins.size())) {
        Debug::LogWarning("Skeleton " + data_->name + ": no skin at index " + std::to_string(index));
        return false;
    }
    return SetSkin(data_->skins[static_cast<size_t>(index)].name);
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (auto& b : bones_) b->SetToSetupPose();
}

void Skeleton::SetSlotsToSetupPose() {
    for (auto& s : slots_) {
        s->attachment_ = s->data_->attachment;
        if (skin_) {
            auto it = skin_->attachments.find(s->name());
            if (it != skin_->attachments.end()) s->attachment_ = it->second;
        }
    }
}

void Skeleton::UpdateWorldTransform() {
    // Wrapping round is harmless: a bone would have to sit unread through 2^32 poses to be fooled.
    if (++pose_ == 0) pose_ = 1;
}

void Skeleton::UpdateBone(const Bone& bone) const {
    // Most bones keep their angle from one frame to the next; the same angle gives the same pair.
    if (!bone.trigValid_ ||
        std::bit_cast<uint32_t>(bone.rotation) != std::bit_cast<uint32_t>(bone.trigRotation_)) {
        const float r = bone.rotation * kDegRad;
        bone.cos_ = std::cos(r);
        bone.sin_ = std::sin(r);
        bone.trigRotation_ = bone.rotation;
        bone.trigValid_ = true;
    }
    const float cs = bone.cos_, sn = bone.sin_;
    // Rotation times scale: at 90 degrees with scaleX = 2, la is 0 and lc is 2, so the x axis
    // points along y with length 2.
    const float la = cs * bone.scaleX, lb = -sn * bone.scaleY;
    const float lc = sn * bone.scaleX, ld = cs * bone.scaleY;
    if (!bone.parent_) {
        // The skeleton's scale (flip) applies once, at the root.
        bone.a_ = la * scaleX;
        bone.b_ = lb * scaleX;
        bone.c_ = lc * scaleY;
        bone.d_ = ld * scaleY;
        // With scaleX = -1 and skeleton x = 10, a root at 3 lands at 7.
        bone.worldX_ = bone.x * scaleX + x;
        bone.worldY_ = bone.y * scaleY + y;
    } else {
        // Recurses up to the nearest ancestor already worked out for this pose.
        const Bone& p = bone.parent_->Fresh();
        bone.worldX_ = p.a_ * bone.x + p.b_ * bone.y + p.worldX_;
        bone.worldY_ = p.c_ * bone.x + p.d_ * bone.y + p.worldY_;
        bone.a_ = p.a_ * la + p.b_ * lc;
        bone.b_ = p.a_ * lb + p.b_ * ld;
        bone.c_ = p.c_ * la + p.d_ * lc;
        bone.d_ = p.c_ * lb + p.d_ * ld;
    }
    bone.pose_ = pose_;
}

}  // namespace engine
