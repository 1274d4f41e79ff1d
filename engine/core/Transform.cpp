/*
 * Holds local position, rotation and scale as the source and derives world state from them on
 * demand. A local setter calls Changed, which takes a new version and marks the subtree stale; a
 * later world read goes up through the parents and recomputes only what is stale. World setters
 * convert into the parent's space and end in the local setters. SetParent relinks child lists and
 * scene roots, then restores the world placement if asked.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Check.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {
// One counter for all transforms, so a new change outranks every earlier one anywhere in the
// hierarchy. That is what lets UpdateWorld take a plain maximum.
uint64_t versionCounter = 0;
}

void Transform::Changed() {
    localVersion_ = ++versionCounter;
    InvalidateWorld();
}

// The listener runs in the middle of the walk, while loops over children_ may be open further up,
// so it must not re-parent or reorder transforms.
void Transform::InvalidateWorld() {
    if (worldStale_) return;
    worldStale_ = matrixStale_ = inverseStale_ = true;
    if (moveListener_) moveListener_(moveOwner_);
    for (Transform* c : children_) c->InvalidateWorld();
}

void Transform::UpdateWorld() const {
    if (!worldStale_) return;
    // An exact test: any other quaternion, even one for the same orientation, only sends
    // position() down the matrix path.
    const bool unturned = localRotation_ == glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (parent_) {
        parent_->UpdateWorld();
        worldRotation_ = parent_->worldRotation_ * localRotation_;
        // Multiplied per axis, ignoring rotation: a child turned 90 degrees about Z under scale
        // (2,1,1) still reports (2,1,1), though its own Y axis is the one stretched.
        worldScale_ = parent_->worldScale_ * localScale_;
        // With the parent at 7 and this at 5 the result is 7; a change here then takes, say, 8 and
        // the result rises to 8.
        worldVersion_ = std::max(parent_->worldVersion_, localVersion_);
        axisAligned_ = unturned && parent_->axisAligned_;
        // Otherwise worldPosition_ is left out of date, so read it only while axisAligned_ is
        // true.
        if (axisAligned_) worldPosition_ = parent_->worldScale_ * localPosition_ + parent_->worldPosition_;
    } else {
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
        worldVersion_ = localVersion_;
        axisAligned_ = unturned;
        worldPosition_ = localPosition_;
    }
    worldStale_ = false;
}

void Transform::UpdateMatrix() const {
    // Must come first: clearing matrixStale_ while worldStale_ stayed true would make the next
    // InvalidateWorld return early and leave an old matrix in use.
    UpdateWorld();
    if (!matrixStale_) return;
    const glm::mat4 local = glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1.0f), localScale_);
    if (parent_) {
        parent_->UpdateMatrix();
        world_ = parent_->world_ * local;
    } else {
        world_ = local;
    }
    matrixStale_ = false;
}

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto& v = parent_->children_;
        return static_cast<int>(std::find(v.begin(), v.end(), this) - v.begin());
    }
    Scene* s = gameObject() ? gameObject()->scene() : nullptr;
    if (!s) return 0;
    auto& roots = s->GetRootGameObjects();
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject()) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto move = [&](auto& v, auto* item) {
        auto it = std::find(v.begin(), v.end(), item);
        if (it == v.end()) return;
        v.erase(it);
        // Clamped after the erase, so the index counts the list without the item: of four siblings
        // three remain, and 3 appends. SetAsLastSibling relies on this with its huge index.
        index = std::clamp(index, 0, static_cast<int>(v.size()));
        v.insert(v.begin() + index, item);
    };
    if (parent_) {
        move(parent_->children_, this);
    } else if (Scene* s = gameObject()->scene()) {
        move(s->roots_, gameObject());
    }
    // A reorder moves nothing, yet it raises the version so that caches comparing it notice.
    Changed();
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

bool Transform::IsChildOf(const Transform* other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == other) return true;
    return false;
}

// An empty path returns this transform. At each level the first child with the name is taken and
// there is no going back: if two children are called "Arm", "Arm/Hand" looks only under the first.
Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    while (!path.empty() && cur) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject()->name() == part) {
                next = c;
                break;
            }
        cur = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<Transform*>(cur);
}

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    auto copy = children_;
    for (Transform* c : copy) c->SetParent(nullptr, true);
}

void Transform::RemoveChild(Transform* child) {
    children_.erase(std::remove(children_.begin(), children_.end(), child), children_.end());
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (!ENGINE_CHECK(HandleTable::IsLive(this), "Transform", "SetParent on a destroyed transform")) return;
    if (newParent == parent_) return;
    if (newParent && !ENGINE_CHECK(HandleTable::IsLive(newParent), "Transform",
                                   "SetParent refused: the new parent was destroyed"))
        return;
    // IsChildOf counts the transform itself, so this also refuses making it its own parent.
    if (!ENGINE_CHECK(!newParent || !newParent->IsChildOf(this), detail::TypeNameOf(this),
                      "SetParent of '" + gameObject()->name() + "' under '" +
                          newParent->gameObject()->name() + "' refused: it would make a cycle"))
        return;
    OnBeforeParentChange();
    GameObject* go = gameObject();
    const bool wasActive = go->activeInHierarchy();
    // World values and scene are read before unlinking, while parent_ still leads to the old
    // chain.
    const glm::vec3 worldPos = position();
    const glm::quat worldRot = rotation();
    const glm::vec3 worldScale = lossyScale();
    Scene* scene = go->scene();

    if (parent_) {
        parent_->RemoveChild(this);
    } else if (scene) {
        auto& roots = scene->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), go), roots.end());
    }
    parent_ = newParent;
    if (parent_) {
        parent_->children_.push_back(this);
        // Only a root carries scene_ and a place in roots_; a detached child returns to the scene
        // it was in, or to the active one if it had none.
        go->scene_ = nullptr;
    } else {
        go->scene_ = scene ? scene : SceneManager::GetActiveScene();
        go->scene_->roots_.push_back(go);
    }
    go->RefreshActiveInHierarchy();
    InvalidateWorld();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent_ ? parent_->lossyScale() : glm::vec3(1.0f);
        // World scale 2 under a parent scale of 4 gives 0.5; a zero parent axis gives 0 instead of
        // a division by zero.
        for (int i = 0; i < 3; ++i) localScale_[i] = parentScale[i] != 0 ? worldScale[i] / parentScale[i] : 0;
    }
    // Covers the direct write to localScale_, and the new link itself when no local value changed.
    Changed();
    OnParentChanged(worldPositionStays);
    const bool nowActive = go->activeInHierarchy();
    // Comes last, so whatever it runs sees the finished link and placement.
    if (wasActive != nowActive) go->PropagateActivation(nowActive);
}

Transform::~Transform() {
    // Clears the slot's source, so a subscription that outlives this transform does not call into
    // freed memory.
    DropMoveListener();
}

void Transform::DropMoveListener() {
    if (moveSlot_) moveSlot_->source = nullptr;  // its subscription now holds nothing
    moveSlot_.reset();
    moveListener_ = nullptr;
    moveOwner_ = nullptr;
}

Subscription Transform::WatchMoves(MoveListener listener, void* owner) {
    DropMoveListener();
    moveListener_ = listener;
    moveOwner_ = owner;
    moveSlot_ = detail::MakeListenerSlot(this, [](void* source, uint64_t id) {
        auto* t = static_cast<Transform*>(source);
        // The id test keeps a removal from dropping a listener that a later watch put in place.
        if (t->moveSlot_ && t->moveSlot_->id == id) t->DropMoveListener();
    });
    return Subscription(moveSlot_);
}

uint64_t Transform::version() const {
    UpdateWorld();
    return worldVersion_;
}

glm::quat Transform::Euler(const glm::vec3& d) {
    glm::vec3 r = glm::radians(d);
    glm::quat qx = glm::angleAxis(r.x, glm::vec3(1, 0, 0));
    glm::quat qy = glm::angleAxis(r.y, glm::vec3(0, 1, 0));
    glm::quat qz = glm::angleAxis(r.z, glm::vec3(0, 0, 1));
    return qy * qx * qz;
}

glm::vec3 Transform::ToEuler(const glm::quat& q) {
    // Inverse of qy * qx * qz: rotation matrix columns give the angles.
    glm::mat3 m = glm::mat3_cast(q);
    // The third column of Ry*Rx*Rz is (sin y cos x, -sin x, cos y cos x), which yields x and then
    // y.
    float sx = -m[2][1];
    // Rounding can push the value just past 1, where asin gives NaN.
    sx = std::clamp(sx, -1.0f, 1.0f);
    float x = std::asin(sx);
    float y, z;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, Y and Z turn about the same axis and can't be told apart, so the
        // whole turn goes to y.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    glm::vec3 deg = glm::degrees(glm::vec3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        if (deg[i] < 0) deg[i] += 360.0f;
        // Not an else: a tiny negative such as -0.000001 rounds to 360 after the addition and must
        // become 0.
        if (deg[i] >= 360.0f) deg[i] -= 360.0f;
    }
    return deg;
}

glm::vec3 Transform::localEulerAngles() const {
    return ToEuler(localRotation_);
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
    SetLocalRotation(Euler(d));
}

glm::mat4 Transform::localToWorldMatrix() const {
    UpdateMatrix();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Kept, as a parent that stands still is asked for it by every child it moves.
    UpdateMatrix();
    if (inverseStale_) {
        inverse_ = glm::inverse(world_);
        inverseStale_ = false;
    }
    return inverse_;
}

// Reads through the parent and leaves this transform's own worldStale_ as it is, so it does not
// ready the move listener for another call.
glm::vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    // A child at its parent's origin is where the parent is: the matrix would only add zeros to
    // the parent's own position.
    if (localPosition_ == glm::vec3(0.0f)) return parent_->position();
    // Under parents that are not turned, the matrices only scale and add the offsets: the same
    // products and sums without building them.
    parent_->UpdateWorld();
    // A parent at x = 10 with scale 2 puts a local x of 3 at 16.
    if (parent_->axisAligned_) return parent_->worldScale_ * localPosition_ + parent_->worldPosition_;
    parent_->UpdateMatrix();
    return glm::vec3(parent_->world_ * glm::vec4(localPosition_, 1.0f));
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ ? glm::vec3(parent_->worldToLocalMatrix() * glm::vec4(p, 1.0f)) : p);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // World rotation is parent * local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return ToEuler(rotation());
}
void Transform::SetEulerAngles(const glm::vec3& d) {
    SetRotation(Euler(d));
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(p, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(p, 1.0f));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    // Multiplying on the right turns about the transform's own axes, not the parent's.
    SetLocalRotation(localRotation_ * Euler(eulerDegrees));
}

}  // namespace engine
