#pragma once
// Internal: the Box2D world behind Physics2D, the registries of colliders and bodies, stepping,
// trigger tracking and callback delivery. Box2D is used for bodies, solid contacts, the broad
// phase and ray casts; trigger overlaps are found here, because Box2D only pairs shapes when one
// body is dynamic while a kinematic body must also meet static and kinematic triggers. An overlap
// ends when a step no longer finds it or when one of its colliders leaves the simulation.
#include <array>
#include <bitset>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include <box2d/box2d.h>
#include <glm/vec2.hpp>

#include "engine/core/Ref.h"

namespace engine {

class Component;
class GameObject;
class Collider2D;
class Rigidbody2D;
class Transform;
struct RaycastHit2D;

class World2D final : private b2ContactFilter, private b2ContactListener {
public:
    // The Box2D world of the engine's world, made on first use and gone with it (default
    // settings again after Engine::Reset).
    static World2D& Get();

    void Register(Collider2D* c);
    void Unregister(Collider2D* c);
    void Register(Rigidbody2D* rb);
    void Unregister(Rigidbody2D* rb);
    // The colliders on the body rebuild their surfaces.
    void MaterialChanged(Rigidbody2D* rb);
    // The collider's shape, trigger flag, offset or material changed: its fixture is rebuilt.
    void ShapeChanged(const Collider2D* c);

    // Runs the fixed steps a frame's time allows.
    void Frame(float dt, float fixedDt);
    static constexpr int kMaxSteps = 8;
    void Step(float dt);
    void Sync();

    std::vector<RaycastHit2D> RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance,
                                         int mask);
    // The same hits into `hits` (its old content dropped), taking nothing from the heap once the
    // buffers have grown.
    void RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, int mask,
                    std::vector<RaycastHit2D>& hits);
    Collider2D* OverlapPoint(const glm::vec2& point, int mask);

    // The nearest enabled, registered body at or above the collider.
    Rigidbody2D* FindBody(const Collider2D* c);
    b2Body* EnsureBody(Rigidbody2D* rb);

    // Settings
    glm::vec2 gravity{0.0f, -9.81f};
    bool autoSimulation = true;
    bool LayersCollide(int a, int b) const;
    void SetIgnore(int a, int b, bool ignore);

    size_t triggerPairCount() const { return pairs_.size(); }

private:
    struct Holder;
    World2D();
    ~World2D() override;

    enum class Kind { Collision, TriggerEnter, TriggerExit };
    using Pair = std::pair<uint64_t, uint64_t>;  // creation indices, lower first
    struct Event {
        Kind kind = Kind::Collision;
        Pair key{};
        Ref<Collider2D> a, b;
        glm::vec2 normal{0.0f};  // from a towards b
        std::vector<glm::vec2> points;
        std::vector<float> separations;
        glm::vec2 velocityA{0.0f}, velocityB{0.0f};
    };
    struct Overlap {
        Pair key;
        Ref<Collider2D> a, b;
    };

    // b2ContactFilter, b2ContactListener: called inside Box2D; they only read and record.
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override;
    void BeginContact(b2Contact* contact) override;

    // The hot state of one registered collider, kept apart from the component so that a step
    // over colliders that did not change reads one contiguous list (and their objects and
    // transforms) rather than every collider.
    struct Entry {
        Collider2D* c = nullptr;
        const GameObject* go = nullptr;
        const Transform* t = nullptr;  // the object's, which it keeps for life
        // Non-null whenever the collider has a body (it may lag behind when the body goes).
        Rigidbody2D* attached = nullptr;
        uint64_t seenVersion = ~0ull;
        uint64_t seenStructure = ~0ull;
        int seenLayer = -1;
        bool dirty = true;  // the fixture must be looked at again: shape changed, or none yet
    };
    Entry* EntryOf(const Collider2D* c);
    void SyncCollider(Entry& e);
    // A body came, went or was built: colliders on its object or below look theirs up again.
    void BodiesChanged(const Rigidbody2D* rb);
    bool BodyChangedAbove(const Collider2D* c, const Transform* t) const;
    static bool SameParents(const Collider2D* c, const Transform* t);
    static void RememberParents(Collider2D* c, const Transform* t);
    // The angle about z of the collider's world rotation, reused while the rotation stays.
    static float AngleOf(Collider2D* c, const Transform* t);
    void RebuildFixture(Collider2D* c, b2Body* body);
    void DropFixture(Collider2D* c);
    void ApplyMass(Rigidbody2D* rb);
    void WriteBack();
    void FindTriggers(std::vector<Event>& events);
    void Dispatch(const std::vector<Event>& events);
    bool Deliver(const Event& e, bool fromA);
    void DeliverExit(const Event& e, bool fromA);
    // Fills `out` (cleared first).
    static void Receivers(const Collider2D& self, std::vector<Ref<Component>>& out);
    // A receiver list per nesting level of delivery: a callback may step the world again.
    class ReceiverBuffer;
    // An overlap whose enter reached nobody is not one: it raises no exit either.
    void Forget(const Pair& key);

    std::unique_ptr<b2World> world_;
    std::vector<Entry> entries_;  // registration order
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Overlap> pairs_;    // trigger overlaps of the last step, sorted by key
    std::vector<Overlap> leaving_;  // overlaps of colliders that left the simulation since then
    std::vector<Event> contacts_;
    // Scratch of FindTriggers, kept for its capacity.
    std::vector<Overlap> found_;
    std::vector<Collider2D*> hits_;
    std::vector<Overlap> previous_;
    std::vector<Overlap> ended_;
    std::vector<Pair> raised_;
    std::deque<std::vector<Ref<Component>>> receivers_;
    // Scratch of RaycastAll, kept for its capacity.
    std::vector<const b2Fixture*> rayInside_;
    std::vector<const b2Fixture*> raySeen_;
    std::vector<std::pair<const b2Fixture*, RaycastHit2D>> rayFound_;
    size_t receiverDepth_ = 0;
    uint64_t structure_ = 0;
    // The objects whose bodies changed since the colliders last synced (all of them, unless
    // overflowed).
    static constexpr size_t kMaxChangedObjects = 32;
    std::vector<const GameObject*> changedObjects_;
    bool changesOverflowed_ = false;
    // The registered body of each object that has one (the first in component order), as of
    // bodyOfStructure_.
    std::vector<std::pair<const GameObject*, Rigidbody2D*>> bodyOf_;  // sorted by object
    uint64_t bodyOfStructure_ = ~0ull;
    double accumulator_ = 0.0;
    std::array<std::bitset<32>, 32> ignore_{};
};

}  // namespace engine
