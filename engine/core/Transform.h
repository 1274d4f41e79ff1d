#pragma once
// Position, rotation and scale in a hierarchy of ordered children. Left-handed, +Y up, +Z
// forward; Euler angles in degrees applied Z, then X, then Y.
#include <cstring>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Subscription.h"

namespace engine {

class Transform : public Component {
public:
    Transform() = default;
    ~Transform() override;
    bool WantsUpdates() const override { return false; }

    // Hierarchy
    Transform* parent() const { return parent_; }
    Transform* root();
    // worldPositionStays keeps the world position, rotation and scale as far as possible.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform* other) const;
    // Path of child names separated by '/', relative to this transform.
    Transform* Find(std::string_view path) const;
    void DetachChildren();

    // Local space
    const glm::vec3& localPosition() const { return localPosition_; }
    // Setting the value it already has is no change: nothing moved, so nothing is told. Bits, not
    // ==, so -0 after +0 still counts as a change.
    void SetLocalPosition(const glm::vec3& p) {
        if (SameBits(p, localPosition_)) return;
        localPosition_ = p;
        Changed();
    }
    const glm::quat& localRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q) {
        if (SameBits(q, localRotation_)) return;
        localRotation_ = q;
        Changed();
    }
    const glm::vec3& localScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (SameBits(s, localScale_)) return;
        localScale_ = s;
        Changed();
    }
    glm::vec3 localEulerAngles() const;
    void SetLocalEulerAngles(const glm::vec3& degrees);

    // World space
    glm::vec3 position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat rotation() const;
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;
    void SetEulerAngles(const glm::vec3& degrees);
    glm::vec3 lossyScale() const;

    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }

    glm::mat4 localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;
    glm::vec3 TransformPoint(const glm::vec3& p) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
    glm::vec3 TransformDirection(const glm::vec3& d) const { return rotation() * d; }

    void Translate(const glm::vec3& delta) { SetPosition(position() + delta); }
    void Rotate(const glm::vec3& eulerDegrees);

    // Bumped by every change here or above; caches (colliders, renderers) compare it.
    uint64_t version() const;

    // One listener, called when the world state goes stale: at the first change here or above
    // after version() (or any world read of this transform) brought it up to date. A spatial index
    // re-reads only the transforms it heard from. The subscription owns it: the listener is
    // cleared when it is reset or goes, unless a later watch replaced it.
    using MoveListener = void (*)(void* owner);
    [[nodiscard]] Subscription WatchMoves(MoveListener listener, void* owner);

    // Quaternion from Euler degrees in the engine's order, and back.
    static glm::quat Euler(const glm::vec3& degrees);
    static glm::vec3 ToEuler(const glm::quat& q);

protected:
    // Hooks for subclasses (rect transforms) that keep derived state across a re-parent.
    virtual void OnBeforeParentChange() {}
    virtual void OnParentChanged(bool /*worldPositionStays*/) {}

private:
    template <class V>
    static bool SameBits(const V& a, const V& b) {
        return std::memcmp(&a, &b, sizeof(V)) == 0;
    }
    friend class GameObject;
    void Changed();
    void RemoveChild(Transform* child);
    // Marks the cached world state of this transform and everything below it stale. A stale
    // transform's descendants are all stale too, so the walk stops at the first stale one.
    void InvalidateWorld();
    // Brings the cached world state up to date, parents first: UpdateWorld the version, rotation
    // and scale; UpdateMatrix the matrix too, the dearer part, which a version check never needs.
    void UpdateWorld() const;
    void UpdateMatrix() const;

    // What a move touches comes first, so setting a local value and telling the listener stay on
    // as few cache lines as can be; the matrices, read more rarely, come last.
    Transform* parent_ = nullptr;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};
    uint64_t localVersion_ = 0;

    // World state, computed on demand with the same products as walking the chain each time.
    mutable uint64_t worldVersion_ = 0;
    mutable bool worldStale_ = true;
    mutable bool matrixStale_ = true;   // never false while worldStale_ is true
    mutable bool inverseStale_ = true;  // never false while matrixStale_ is true
    // True when neither this nor any parent is turned; the world position is then kept as the
    // scaled sum of the offsets.
    mutable bool axisAligned_ = true;
    MoveListener moveListener_ = nullptr;
    void* moveOwner_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::quat worldRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 worldScale_{1.0f};
    mutable glm::vec3 worldPosition_{0.0f};
    mutable glm::mat4 world_{1.0f};
    mutable glm::mat4 inverse_{1.0f};
    std::shared_ptr<detail::ListenerSlot> moveSlot_;
    void DropMoveListener();
};

}  // namespace engine
