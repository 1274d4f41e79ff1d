#pragma once
// A 2D body for the colliders on its object and below. Dynamic bodies are moved by the simulation
// and write their pose back to the transform after each step; kinematic ones follow their
// transform (or their velocity) and are never pushed; static ones never move by themselves.
// Moving the transform by hand teleports any body at the next step.
#include <cstdint>
#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;

namespace engine {

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    bool WantsUpdates() const override { return false; }

    RigidbodyType2D bodyType() const { return type_; }
    void SetBodyType(RigidbodyType2D type);
    bool isKinematic() const { return type_ == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool k) { SetBodyType(k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }

    glm::vec2 velocity() const;
    void SetVelocity(const glm::vec2& v);
    // Degrees per second, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float s);
    // The whole body's mass, whatever the shapes' areas (dynamic bodies only).
    float mass() const { return mass_; }
    void SetMass(float m);
    float drag() const { return drag_; }
    void SetDrag(float d);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float d);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool f);
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> m);

    // Body pose: world x, y and the angle about z in degrees.
    glm::vec2 position() const;
    float rotation() const;

    // Force: applied over the next step. Impulse: changes the velocity at once (mass × Δv).
    // Ignored by kinematic and static bodies.
    void AddForce(const glm::vec2& force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsAwake() const;
    void WakeUp();

    void OnEnable() override;
    void OnDisable() override;

private:
    friend class World2D;
    RigidbodyType2D type_ = RigidbodyType2D::Dynamic;
    glm::vec2 velocity_{0.0f};
    float angularVelocity_ = 0.0f;  // degrees per second
    float gravityScale_ = 1.0f;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    bool freezeRotation_ = false;
    std::optional<PhysicsMaterial2D> material_;

    // Simulation state, owned by the world.
    bool registered_ = false;
    b2Body* body_ = nullptr;
    uint64_t seenVersion_ = ~0ull;
    float writtenAngle_ = 0.0f;  // radians, as last read from or written to the transform
    bool massDirty_ = true;
    glm::vec2 pendingForce_{0.0f};
    glm::vec2 pendingImpulse_{0.0f};
    float pendingTorque_ = 0.0f;
    float pendingAngularImpulse_ = 0.0f;
};

}  // namespace engine
