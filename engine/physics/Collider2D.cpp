/*
 * Passes a 2D collider's changes on to World2D, which keeps its simulation state. Enabling
 * installs the physics phase before registering, and each setter stores its value before reporting
 * the change, so the world reads the new one.
 */
#include "engine/physics/Collider2D.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/World2D.h"

namespace engine {

Collider2D::~Collider2D() {
    // A collider that was never enabled has nothing to unregister.
    if (registered_) World2D::Get().Unregister(this);
}

void Collider2D::OnEnable() {
    Physics2D::Install();
    World2D::Get().Register(this);
}

void Collider2D::OnDisable() {
    if (registered_) World2D::Get().Unregister(this);
}

void Collider2D::SetIsTrigger(bool v) {
    isTrigger_ = v;
    ShapeChanged();
}

void Collider2D::SetOffset(const glm::vec2& v) {
    offset_ = v;
    ShapeChanged();
}

void Collider2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> m) {
    material_ = std::move(m);
    ShapeChanged();
}

// An unregistered collider rebuilds its fixture anyway when it comes back.
void Collider2D::ShapeChanged() {
    if (registered_) World2D::Get().ShapeChanged(this);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return registered_ ? World2D::Get().FindBody(this) : nullptr;
}

bool Collider2D::OverlapPoint(const glm::vec2& point) const {
    if (!registered_) return false;
    // Places moved bodies first, so the test uses current transforms and not those of the last
    // step.
    World2D::Get().Sync();
    return fixture_ && fixture_->TestPoint(b2Vec2(point.x, point.y));
}

}  // namespace engine
