/*
 * Keeps a body's settings in its own fields and mirrors them into a Box2D body while one exists.
 * Setters store first and forward second, so values set before the body exists are not lost.
 * Forces and torques are only summed here, and changes that affect mass only raise massDirty_.
 */
#include "engine/physics/Rigidbody2D.h"

#include <glm/trigonometric.hpp>

#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/detail/World2D.h"

namespace engine {
namespace {

b2BodyType B2Type(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Dynamic:
            return b2_dynamicBody;
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
    }
    // Reached only by a value outside the enum.
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (registered_) World2D::Get().Unregister(this);
}

void Rigidbody2D::OnEnable() {
    Physics2D::Install();
    World2D::Get().Register(this);
}

void Rigidbody2D::OnDisable() {
    if (registered_) World2D::Get().Unregister(this);
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type_ == type) return;
    type_ = type;
    if (body_) {
        body_->SetType(B2Type(type));
        // Box2D recomputes the mass from the fixtures when the type changes, so mass_ has to be
        // applied again.
        massDirty_ = true;
    }
}

glm::vec2 Rigidbody2D::velocity() const {
    // While simulated, the body holds the current velocity, as steps change it.
    if (!body_) return velocity_;
    const b2Vec2 v = body_->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(const glm::vec2& v) {
    velocity_ = v;
    if (body_ && type_ != RigidbodyType2D::Static) {
        body_->SetLinearVelocity(b2Vec2(v.x, v.y));
        // Box2D wakes a body by itself only for a non-zero velocity; this wakes it for zero too.
        body_->SetAwake(true);
    }
}

float Rigidbody2D::angularVelocity() const {
    // Box2D works in radians and this class in degrees, so both accessors convert.
    return body_ ? glm::degrees(body_->GetAngularVelocity()) : angularVelocity_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    angularVelocity_ = degreesPerSecond;
    if (body_ && type_ != RigidbodyType2D::Static) body_->SetAngularVelocity(glm::radians(degreesPerSecond));
}

void Rigidbody2D::SetGravityScale(float s) {
    gravityScale_ = s;
    if (body_) body_->SetGravityScale(s);
}

void Rigidbody2D::SetMass(float m) {
    // Zero, negative or NaN becomes 0.0001, which keeps the mass positive.
    mass_ = m > 0 ? m : 0.0001f;
    massDirty_ = true;
}

void Rigidbody2D::SetDrag(float d) {
    drag_ = d < 0 ? 0 : d;
    if (body_) body_->SetLinearDamping(drag_);
}

void Rigidbody2D::SetAngularDrag(float d) {
    angularDrag_ = d < 0 ? 0 : d;
    if (body_) body_->SetAngularDamping(angularDrag_);
}

void Rigidbody2D::SetFreezeRotation(bool f) {
    freezeRotation_ = f;
    if (body_) {
        body_->SetFixedRotation(f);
        // Fixing or freeing rotation also makes Box2D recompute its mass data.
        massDirty_ = true;
    }
}

void Rigidbody2D::SetSharedMaterial(std::optional<PhysicsMaterial2D> m) {
    material_ = std::move(m);
    if (registered_) World2D::Get().MaterialChanged(this);
}

glm::vec2 Rigidbody2D::position() const {
    // The body's pose wins over the transform, so a transform moved since the last sync does not
    // show here yet.
    if (body_) return {body_->GetPosition().x, body_->GetPosition().y};
    const glm::vec3 p = transform()->position();
    return {p.x, p.y};
}

float Rigidbody2D::rotation() const {
    if (body_) return glm::degrees(body_->GetAngle());
    return transform()->eulerAngles().z;
}

void Rigidbody2D::AddForce(const glm::vec2& force, ForceMode2D mode) {
    // A force on a kinematic or static body is dropped, not saved for a later switch to Dynamic.
    if (type_ != RigidbodyType2D::Dynamic) return;
    // Applied just before the next step, once the body's shapes and mass are known.
    (mode == ForceMode2D::Force ? pendingForce_ : pendingImpulse_) += force;
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    // Torque follows the same rule, with separate sums for continuous torque and impulses.
    if (type_ != RigidbodyType2D::Dynamic) return;
    (mode == ForceMode2D::Force ? pendingTorque_ : pendingAngularImpulse_) += torque;
}

bool Rigidbody2D::IsAwake() const {
    // Without a body the answer is false.
    return body_ && body_->IsAwake();
}

void Rigidbody2D::WakeUp() {
    if (body_) body_->SetAwake(true);
}

}  // namespace engine
