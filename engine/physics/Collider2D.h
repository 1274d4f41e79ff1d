#pragma once
// Base of the 2D colliders. A collider belongs to the nearest enabled Rigidbody2D on its object or
// above it; without one it is static and follows its transform when moved. Contacts (solid or
// trigger) need a dynamic or kinematic body on at least one side, and are filtered by the layer
// matrix (Physics2D::IgnoreLayerCollision). A disabled collider, or one on an inactive object,
// takes part in nothing.
#include <array>
#include <cstdint>
#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;

namespace engine {

class Rigidbody2D;
class Transform;

class Collider2D : public Component {
public:
    ~Collider2D() override;
    bool WantsUpdates() const override { return false; }

    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool v);
    // Centre of the shape in the object's local space (scaled with it).
    const glm::vec2& offset() const { return offset_; }
    void SetOffset(const glm::vec2& v);
    // The collider's own material, else its body's, else the default one.
    const std::optional<PhysicsMaterial2D>& sharedMaterial() const { return material_; }
    void SetSharedMaterial(std::optional<PhysicsMaterial2D> m);

    // The body it moves with (null when static or not simulated).
    Rigidbody2D* attachedRigidbody() const;
    // True when the collider is in the simulation (enabled, active, registered).
    bool simulated() const { return registered_; }
    // Whether the world point lies inside the shape.
    bool OverlapPoint(const glm::vec2& point) const;

    // Shape in the collider's local space, before the object's scale.
    struct Shape {
        enum class Kind { Box, Circle } kind = Kind::Box;
        glm::vec2 size{1.0f};  // Box
        float radius = 0.5f;   // Circle
    };
    virtual Shape shape() const = 0;

    void OnEnable() override;
    void OnDisable() override;

protected:
    // Subclasses call this when a shape parameter changes.
    void ShapeChanged();

private:
    friend class World2D;
    bool isTrigger_ = false;
    glm::vec2 offset_{0.0f};
    std::optional<PhysicsMaterial2D> material_;

    // Simulation state, owned by the world.
    bool registered_ = false;
    b2Fixture* fixture_ = nullptr;
    b2Body* ownBody_ = nullptr;  // static body of a collider without a rigidbody
    Rigidbody2D* attached_ = nullptr;
    uint64_t seenStructure_ = ~0ull;
    int seenLayer_ = -1;
    // The parents the body was last looked up under (kNoChain: look again).
    static constexpr int kChainDepth = 4;
    static constexpr int kNoChain = -1;
    std::array<const Transform*, kChainDepth> seenParents_{};
    int seenDepth_ = kNoChain;
    // The last world rotation turned into an angle, and the scale the fixture was last built at.
    glm::quat seenRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float seenAngle_ = 0.0f;
    bool angleKnown_ = false;
    glm::vec2 seenScale_{0.0f};
    struct Key {
        int kind;
        float cx, cy, hx, hy, angle;
        bool trigger;
        float friction, bounciness;
        bool operator==(const Key&) const = default;
    };
    std::optional<Key> key_;
};

}  // namespace engine
