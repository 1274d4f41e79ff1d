/*
 * Mirrors the engine's bodies and colliders into a Box2D world, steps it, writes the poses back
 * and turns contacts and trigger overlaps into component callbacks. Components only register or
 * mark themselves; Sync later creates the Box2D bodies and fixtures, and compares transform
 * versions, layers and dirty flags to find what has to be redone. Step runs in a fixed order:
 * Sync, the Box2D step, WriteBack, FindTriggers, then Dispatch. Solid contacts come from Box2D's
 * listener, while triggers are found by a separate overlap search whose pairs are kept from step
 * to step. Queries call Sync first, so they see transforms moved since the last step. Callbacks
 * may destroy objects or step again, so delivery works on local event lists and checks its
 * references before every call.
 */
#include "engine/physics/detail/World2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/StableSort.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RaycastHit2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace engine {
namespace {

constexpr float kMinExtent = 0.005f;  // Box2D welds polygon corners closer than about this
// Rays are cut to this length so that an infinite distance still gives a finite end point for
// Box2D.
constexpr float kMaxRayLength = 1.0e6f;

struct Pose2 {
    glm::vec2 p;
    float angle;
};

// The angle is that of the world right axis projected on the xy plane, in radians from -pi to pi.
// A right axis of (0, 1, 0) gives pi/2; a tilt out of the plane does not matter as long as some of
// the axis remains in it.
Pose2 PoseOf(const Transform* t) {
    const glm::vec3 pos = t->position();
    const glm::vec3 r = t->right();
    return {{pos.x, pos.y}, std::atan2(r.y, r.x)};
}

glm::vec2 Rotate(const glm::vec2& v, float a) {
    const float c = std::cos(a), s = std::sin(a);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

b2Vec2 B2(const glm::vec2& v) {
    return {v.x, v.y};
}
glm::vec2 G(const b2Vec2& v) {
    return {v.x, v.y};
}

// Reads back the pointer that RebuildFixture stores in the fixture. It holds only while the
// collider outlives its fixture, which is why unregistering drops the fixture first.
Collider2D* ColliderOf(const b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(const_cast<b2Fixture*>(f)->GetUserData().pointer);
}

// A collider takes part while it is registered and its object is not on its way out.
bool Live(const Ref<Collider2D>& c) {
    Collider2D* p = c.get();
    return p && p->simulated() && !p->IsDestroyRequested() && !p->gameObject()->IsDestroyRequested();
}

}  // namespace

// Owns the Box2D world of one engine world.
struct World2D::Holder {
    World2D* w = nullptr;
    Holder() = default;
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    ~Holder() { delete w; }
};

World2D& World2D::Get() {
    // A reference to the slot's pointer, so the assignment below stores the new world there for
    // later calls. It is set before Install runs, so a nested Get would find it and not build a
    // second one.
    World2D*& w = World::Current().Get<Holder>().w;
    if (!w) {
        w = new World2D();
        Physics2D::Install();
    }
    return *w;
}

World2D::World2D() : world_(std::make_unique<b2World>(B2(gravity))) {
    // From here Box2D asks ShouldCollide whether two fixtures may touch, and reports new contacts
    // to BeginContact.
    world_->SetContactFilter(this);
    world_->SetContactListener(this);
    // Room for a large fight from the start: a list that reaches a new high mid-fight would
    // otherwise take a fresh heap block in the middle of a frame.
    constexpr size_t kColliders = 512, kBodies = 256, kOverlaps = 256, kRayHits = 32;
    entries_.reserve(kColliders);
    bodies_.reserve(kBodies);
    bodyOf_.reserve(kBodies);
    changedObjects_.reserve(kMaxChangedObjects);
    for (auto* overlaps : {&pairs_, &leaving_, &found_, &previous_, &ended_}) overlaps->reserve(kOverlaps);
    contacts_.reserve(kOverlaps);
    hits_.reserve(kOverlaps);
    raised_.reserve(kOverlaps);
    rayInside_.reserve(kRayHits);
    raySeen_.reserve(kRayHits);
    rayFound_.reserve(kRayHits);
}

World2D::~World2D() {
    // Objects normally unregister before a reset; any left over must not touch the old world.
    for (const Entry& e : entries_) {
        Collider2D* c = e.c;
        // With the flag cleared, a later Unregister returns at once and never reaches for fixtures
        // or bodies that went away with the Box2D world.
        c->registered_ = false;
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->key_.reset();
    }
    for (Rigidbody2D* rb : bodies_) {
        rb->registered_ = false;
        rb->body_ = nullptr;
    }
}

// Layers outside 0 to 31 have no row in the matrix and collide with everything.
bool World2D::LayersCollide(int a, int b) const {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
    return !ignore_[static_cast<size_t>(a)][static_cast<size_t>(b)];
}

void World2D::SetIgnore(int a, int b, bool ignore) {
    if (a < 0 || a >= 32 || b < 0 || b >= 32) return;
    // Both halves of the matrix are written, so LayersCollide gives the same answer whichever
    // collider is named first.
    ignore_[static_cast<size_t>(a)][static_cast<size_t>(b)] = ignore;
    ignore_[static_cast<size_t>(b)][static_cast<size_t>(a)] = ignore;
    // Existing solid contacts are re-checked against the new matrix.
    for (const Entry& e : entries_)
        if (e.c->fixture_) e.c->fixture_->Refilter();
}

// --- Registries ---------------------------------------------------------------------------------

void World2D::Register(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // All bits set means "never looked up": BodyChangedAbove then answers true, and the first Sync
    // searches for the collider's body.
    c->seenStructure_ = ~0ull;
    Entry e;
    e.c = c;
    e.go = c->gameObject();
    e.t = e.go->transform();
    entries_.push_back(e);
}

World2D::Entry* World2D::EntryOf(const Collider2D* c) {
    for (Entry& e : entries_)
        if (e.c == c) return &e;
    return nullptr;
}

// Only marks the entry; the fixture is rebuilt at the next Sync, so several changes in between
// cost one rebuild. A collider that is not registered has no entry and nothing happens.
void World2D::ShapeChanged(const Collider2D* c) {
    if (Entry* e = EntryOf(c)) e->dirty = true;
}

void World2D::Unregister(Collider2D* c) {
    if (!c->registered_) return;
    // This must come before attached_ is cleared, because DropFixture uses attached_ to mark the
    // body's mass for recomputing.
    DropFixture(c);
    c->registered_ = false;
    c->attached_ = nullptr;
    std::erase_if(entries_, [c](const Entry& e) { return e.c == c; });
    // Its overlaps end; the other sides hear so after the next step.
    const uint64_t id = c->creationIndex();
    // Overlaps are keyed by creation index, so the collider may be on either side of the pair.
    // They move to leaving_, from which the next FindTriggers raises the exits.
    std::erase_if(pairs_, [this, id](const Overlap& o) {
        if (o.key.first != id && o.key.second != id) return false;
        leaving_.push_back(o);
        return true;
    });
}

void World2D::Register(Rigidbody2D* rb) {
    if (rb->registered_) return;
    rb->registered_ = true;
    bodies_.push_back(rb);
    BodiesChanged(rb);
}

void World2D::Unregister(Rigidbody2D* rb) {
    if (!rb->registered_) return;
    // Destroying a Box2D body also frees its fixtures, so the colliders let go of theirs first;
    // otherwise they would keep dangling pointers. Resetting seenStructure_ makes each of them
    // look for another body further up at the next Sync.
    for (Entry& e : entries_) {
        Collider2D* c = e.c;
        if (c->attached_ != rb) continue;
        DropFixture(c);
        c->attached_ = nullptr;
        c->seenStructure_ = ~0ull;
        e.attached = nullptr;
        e.dirty = true;
    }
    if (rb->body_) {
        // The velocities are saved in the component, the angular one in degrees, so that
        // EnsureBody can start a new Box2D body with the same motion when the component is
        // registered again.
        rb->velocity_ = G(rb->body_->GetLinearVelocity());
        rb->angularVelocity_ = glm::degrees(rb->body_->GetAngularVelocity());
        world_->DestroyBody(rb->body_);
        rb->body_ = nullptr;
    }
    rb->registered_ = false;
    std::erase(bodies_, rb);
    BodiesChanged(rb);
}

void World2D::MaterialChanged(Rigidbody2D* rb) {
    for (Entry& e : entries_)
        if (e.c->attached_ == rb) e.dirty = true;
}

// The new structure number makes every collider take a second look, and the list of changed
// objects lets most of that work be skipped: only colliders on or below a listed object search
// again. When the list is full, the overflow flag makes all of them search.
void World2D::BodiesChanged(const Rigidbody2D* rb) {
    ++structure_;
    if (changedObjects_.size() < kMaxChangedObjects) {
        changedObjects_.push_back(rb->gameObject());
    } else {
        changesOverflowed_ = true;
    }
}

// Walks from the collider's object up to the root, since a body can only serve colliders on its
// own object or below it.
bool World2D::BodyChangedAbove(const Collider2D* c, const Transform* t) const {
    if (c->seenStructure_ == ~0ull || changesOverflowed_) return true;
    for (; t; t = t->parent())
        if (std::find(changedObjects_.begin(), changedObjects_.end(), t->gameObject()) !=
            changedObjects_.end())
            return true;
    return false;
}

// Returns the nearest registered body, starting at the collider's own object and going up through
// the parents, or null for a static collider. The lookup list is rebuilt only when the structure
// number has changed since the last build.
Rigidbody2D* World2D::FindBody(const Collider2D* c) {
    if (!c->gameObject()) return nullptr;
    auto byObject = [](const std::pair<const GameObject*, Rigidbody2D*>& e, const GameObject* go) {
        return e.first < go;
    };
    if (bodyOfStructure_ != structure_) {
        // A sorted list rather than a map, so a rebuild reuses its room.
        bodyOf_.clear();
        for (Rigidbody2D* rb : bodies_) bodyOf_.emplace_back(rb->gameObject(), rb);
        std::sort(bodyOf_.begin(), bodyOf_.end());
        size_t kept = 0;
        // Each pass handles one run of equal objects and writes a single entry at kept. Objects A,
        // A, B become A, B: the first run ends at 2 and the second at 3, and resize then cuts the
        // list to 2. The order stays sorted for the binary search below.
        for (size_t i = 0; i < bodyOf_.size();) {
            size_t end = i + 1;
            while (end < bodyOf_.size() && bodyOf_[end].first == bodyOf_[i].first) ++end;
            Rigidbody2D* first = bodyOf_[i].second;
            if (end - i > 1) {
                // Two bodies on one object: the earlier component wins.
                bool found = false;
                for (const auto& comp : bodyOf_[i].first->components()) {
                    for (size_t j = i; j < end && !found; ++j)
                        if (comp.get() == bodyOf_[j].second) {
                            first = bodyOf_[j].second;
                            found = true;
                        }
                    if (found) break;
                }
            }
            bodyOf_[kept++] = {bodyOf_[i].first, first};
            i = end;
        }
        bodyOf_.resize(kept);
        bodyOfStructure_ = structure_;
    }
    for (Transform* t = c->transform(); t; t = t->parent()) {
        const GameObject* go = t->gameObject();
        auto it = std::lower_bound(bodyOf_.begin(), bodyOf_.end(), go, byObject);
        if (it != bodyOf_.end() && it->first == go) return it->second;
    }
    return nullptr;
}

// Creates the Box2D body on first need, from the settings and velocities held in the component.
// Returns null for a body that is not registered.
b2Body* World2D::EnsureBody(Rigidbody2D* rb) {
    if (rb->body_ || !rb->registered_) return rb->body_;
    const Pose2 pose = PoseOf(rb->transform());
    b2BodyDef def;
    def.type = rb->type_ == RigidbodyType2D::Dynamic     ? b2_dynamicBody
               : rb->type_ == RigidbodyType2D::Kinematic ? b2_kinematicBody
                                                         : b2_staticBody;
    def.position = B2(pose.p);
    def.angle = pose.angle;
    def.linearVelocity = B2(rb->velocity_);
    def.angularVelocity = glm::radians(rb->angularVelocity_);
    def.gravityScale = rb->gravityScale_;
    def.linearDamping = rb->drag_;
    def.angularDamping = rb->angularDrag_;
    def.fixedRotation = rb->freezeRotation_;
    rb->body_ = world_->CreateBody(&def);
    // The pose was just read from the transform, so this version counts as seen; without it Sync
    // would take the body for moved by hand and place it again.
    rb->seenVersion_ = rb->transform()->version();
    rb->writtenAngle_ = pose.angle;
    rb->massDirty_ = true;
    BodiesChanged(rb);
    return rb->body_;
}

// --- Synchronisation ----------------------------------------------------------------------------

void World2D::Sync() {
    // Bodies come before colliders, because a fixture can only be attached to a Box2D body that
    // exists and its offset is measured from the body's pose. WriteBack stores the version it
    // leaves behind, so a difference here means that something else moved the transform.
    for (Rigidbody2D* rb : bodies_) {
        EnsureBody(rb);
        Transform* t = rb->transform();
        const uint64_t v = t->version();
        if (v == rb->seenVersion_) continue;
        const Pose2 pose = PoseOf(t);
        rb->body_->SetTransform(B2(pose.p), pose.angle);
        rb->body_->SetAwake(true);
        rb->writtenAngle_ = pose.angle;
        rb->seenVersion_ = v;
    }
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < entries_.size(); ++i) {
        // The object and transform of a later entry are fetched while this one is looked at.
        if (i + kAhead < entries_.size()) {
            __builtin_prefetch(entries_[i + kAhead].t);
            __builtin_prefetch(entries_[i + kAhead].go);
        }
        Entry& e = entries_[i];
        // Nothing that shapes or places the fixture changed: the same as a full look, which
        // would find nothing to do.
        if (e.seenStructure == structure_ && !e.dirty && e.go->layer() == e.seenLayer &&
            e.t->version() == e.seenVersion)
            continue;
        SyncCollider(e);
    }
    // Every collider has now seen the bodies as they are.
    changedObjects_.clear();
    // Both resets have to wait until the collider loop is done: cleared earlier, later colliders
    // would miss a body that was added or removed above them.
    changesOverflowed_ = false;
    for (Rigidbody2D* rb : bodies_) {
        // Mass comes before impulses, since Box2D divides an impulse by the mass at once: an
        // impulse of 10 on a body of mass 2 changes its speed by 5.
        if (rb->massDirty_) ApplyMass(rb);
        if (rb->type_ != RigidbodyType2D::Dynamic) {
            rb->pendingForce_ = rb->pendingImpulse_ = glm::vec2(0.0f);
            rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0.0f;
            continue;
        }
        if (rb->pendingImpulse_ != glm::vec2(0.0f))
            rb->body_->ApplyLinearImpulseToCenter(B2(rb->pendingImpulse_), true);
        if (rb->pendingForce_ != glm::vec2(0.0f)) rb->body_->ApplyForceToCenter(B2(rb->pendingForce_), true);
        if (rb->pendingAngularImpulse_ != 0.0f)
            rb->body_->ApplyAngularImpulse(rb->pendingAngularImpulse_, true);
        if (rb->pendingTorque_ != 0.0f) rb->body_->ApplyTorque(rb->pendingTorque_, true);
        // Sync also runs for queries, so one step may follow several of them. Box2D keeps an
        // applied force until its next step, and clearing the pending values here stops the next
        // Sync from adding them again.
        rb->pendingForce_ = rb->pendingImpulse_ = glm::vec2(0.0f);
        rb->pendingTorque_ = rb->pendingAngularImpulse_ = 0.0f;
    }
}

// Compares the remembered chain of parents with the present one, pointer by pointer. The last test
// catches a chain that got shorter: with three parents remembered and two matching now, depth ends
// at 2 and the answer is false.
bool World2D::SameParents(const Collider2D* c, const Transform* t) {
    if (c->seenDepth_ == Collider2D::kNoChain) return false;
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent(), ++depth)
        if (depth >= c->seenDepth_ || c->seenParents_[static_cast<size_t>(depth)] != p) return false;
    return depth == c->seenDepth_;
}

void World2D::RememberParents(Collider2D* c, const Transform* t) {
    int depth = 0;
    for (const Transform* p = t->parent(); p; p = p->parent(), ++depth) {
        if (depth >= Collider2D::kChainDepth) {
            c->seenDepth_ = Collider2D::kNoChain;  // too deep to keep: looked up at every move
            return;
        }
        c->seenParents_[static_cast<size_t>(depth)] = p;
    }
    c->seenDepth_ = depth;
}

// Keeps the last angle and reuses it while the rotation is the same bit for bit, which saves the
// atan2 for objects that only slide. A bitwise difference without meaning, such as -0 against 0,
// just costs a recomputation.
float World2D::AngleOf(Collider2D* c, const Transform* t) {
    const glm::quat q = t->rotation();
    if (c->angleKnown_ && std::memcmp(&q, &c->seenRotation_, sizeof q) == 0) return c->seenAngle_;
    const glm::vec3 r = q * glm::vec3(1, 0, 0);
    c->seenRotation_ = q;
    c->seenAngle_ = std::atan2(r.y, r.x);
    c->angleKnown_ = true;
    return c->seenAngle_;
}

void World2D::SyncCollider(Entry& e) {
    Collider2D* c = e.c;
    const Transform* t = e.t;
    const uint64_t v = t->version();
    const bool moved = v != e.seenVersion;
    // The body depends only on the bodies on the object or above it and on the chain of parents,
    // not on the pose.
    if ((c->seenStructure_ != structure_ && BodyChangedAbove(c, t)) || (moved && !SameParents(c, t))) {
        Rigidbody2D* want = FindBody(c);
        if (want != c->attached_) {
            // The old fixture goes while attached_ still names the old body, so that body's mass
            // gets marked dirty. It also removes the collider's own static body, if it had one.
            DropFixture(c);
            c->attached_ = want;
        }
        RememberParents(c, t);
    }
    c->seenStructure_ = structure_;
    b2Body* body = nullptr;
    bool rebuild = moved || e.dirty || !c->fixture_;
    // Whether the scale the fixture was built at still holds.
    auto sameScale = [&] {
        const glm::vec3 ls = t->lossyScale();
        return ls.x == c->seenScale_.x && ls.y == c->seenScale_.y;
    };
    if (c->attached_) {
        // Not null here, because Sync runs EnsureBody on every registered body before it looks at
        // the colliders.
        body = c->attached_->body_;
        // On its body's own object the fixture keeps its place on the body, so only the scale
        // can change it (a key holding a NaN never equals itself and is always rebuilt).
        if (moved && !e.dirty && c->fixture_ && c->key_ && *c->key_ == *c->key_ &&
            c->fixture_->GetBody() == body && c->attached_->transform() == t)
            rebuild = !sameScale();
    } else if (!c->ownBody_) {
        // With no rigidbody above it, the collider gets a static Box2D body of its own, placed at
        // the object. The fixture then sits at the body's origin apart from the collider's offset.
        const glm::vec3 pos = t->position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position = B2(glm::vec2(pos.x, pos.y));
        def.angle = AngleOf(c, t);
        body = c->ownBody_ = world_->CreateBody(&def);
    } else {
        body = c->ownBody_;
        if (moved) {
            const glm::vec3 pos = t->position();
            body->SetTransform(B2(glm::vec2(pos.x, pos.y)), AngleOf(c, t));
            // On its own body the shape only changes with the scale once the fixture is built.
            if (!e.dirty && c->fixture_ && c->key_) rebuild = !sameScale();
        }
    }
    if (rebuild) RebuildFixture(c, body);
    const int layer = e.go->layer();
    if (layer != c->seenLayer_) {
        // Refilter makes Box2D ask ShouldCollide again for contacts it already holds. A fixture
        // that was just created has already recorded the layer in RebuildFixture and skips this.
        if (c->fixture_) c->fixture_->Refilter();
        c->seenLayer_ = layer;
    }
    e.seenVersion = v;
    e.seenStructure = structure_;
    e.seenLayer = layer;
    // An entry without a fixture stays dirty, so the quick test in Sync cannot pass it over and
    // the next Sync tries again.
    e.dirty = !c->fixture_;
    e.attached = c->attached_;
}

// Works out the fixture's final shape in the space of its Box2D body, packs it into a key with the
// material and trigger flag, and replaces the fixture only if the key or the body differs.
void World2D::RebuildFixture(Collider2D* c, b2Body* body) {
    const Collider2D::Shape s = c->shape();
    Transform* ct = c->transform();
    const glm::vec3 ls = ct->lossyScale();
    const glm::vec2 scale(std::abs(ls.x), std::abs(ls.y));
    c->seenScale_ = {ls.x, ls.y};

    glm::vec2 rel(0.0f);
    float relAngle = 0.0f;
    Transform* bt = c->attached_ ? c->attached_->transform() : ct;
    if (bt != ct) {
        const Pose2 pc = PoseOf(ct), pb = PoseOf(bt);
        // The collider's position as seen from the body. With the body at (2, 0) turned 90 degrees
        // and the collider at (2, 3), the difference (0, 3) turned back by 90 degrees gives (3,
        // 0).
        rel = Rotate(pc.p - pb.p, -pb.angle);
        relAngle = pc.angle - pb.angle;
    }
    // The offset is in the object's scaled space, so a mirrored object mirrors it.
    const glm::vec2 center = rel + Rotate(c->offset_ * glm::vec2(ls.x, ls.y), relAngle);

    const PhysicsMaterial2D fallback;
    // The collider's own material wins, then the one shared by its body, then the defaults.
    const PhysicsMaterial2D& mat = c->material_                              ? *c->material_
                                   : c->attached_ && c->attached_->material_ ? *c->attached_->material_
                                                                             : fallback;
    Collider2D::Key key{};
    key.kind = static_cast<int>(s.kind);
    key.cx = center.x;
    key.cy = center.y;
    if (s.kind == Collider2D::Shape::Kind::Box) {
        // Box2D takes half extents: size 1 at scale 2 gives 1. The floor keeps a box with zero
        // size or scale from collapsing into a degenerate polygon.
        key.hx = std::max(std::abs(s.size.x) * scale.x * 0.5f, kMinExtent);
        key.hy = std::max(std::abs(s.size.y) * scale.y * 0.5f, kMinExtent);
    } else {
        // A circle cannot become an ellipse, so the larger scale counts: radius 0.5 at scale (2,
        // 1) becomes 1.
        key.hx = key.hy = std::max(std::abs(s.radius) * std::max(scale.x, scale.y), kMinExtent);
    }
    key.angle = relAngle;
    key.trigger = c->isTrigger_;
    key.friction = mat.friction;
    key.bounciness = mat.bounciness;
    // An equal key on the same body keeps the old fixture and with it its contacts. Creating it
    // anew would make Box2D begin those contacts again and raise collision events for things that
    // were already touching.
    if (c->fixture_ && c->key_ && *c->key_ == key && c->fixture_->GetBody() == body) return;

    if (c->fixture_) {
        c->fixture_->GetBody()->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
    }
    b2PolygonShape box;
    b2CircleShape circle;
    b2FixtureDef def;
    if (s.kind == Collider2D::Shape::Kind::Box) {
        box.SetAsBox(key.hx, key.hy, b2Vec2(key.cx, key.cy), key.angle);
        def.shape = &box;
    } else {
        circle.m_p = b2Vec2(key.cx, key.cy);
        circle.m_radius = key.hx;
        def.shape = &circle;
    }
    // The same density for every shape, triggers included, so each weighs in by its area.
    // ApplyMass scales the result to the body's mass.
    def.density = 1.0f;
    def.friction = std::max(0.0f, mat.friction);
    def.restitution = std::max(0.0f, mat.bounciness);
    def.isSensor = c->isTrigger_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(c);
    c->fixture_ = body->CreateFixture(&def);
    c->key_ = key;
    c->seenLayer_ = c->gameObject()->layer();
    // Box2D recomputes a body's mass from its shapes when a fixture with density is added, which
    // overwrites the total set by ApplyMass.
    if (c->attached_) c->attached_->massDirty_ = true;
}

void World2D::DropFixture(Collider2D* c) {
    if (c->fixture_) {
        b2Body* body = c->fixture_->GetBody();
        body->DestroyFixture(c->fixture_);
        c->fixture_ = nullptr;
        if (c->attached_ && body == c->attached_->body_) c->attached_->massDirty_ = true;
    }
    if (c->ownBody_) {
        world_->DestroyBody(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    // Without a key, the next RebuildFixture cannot mistake the collider for unchanged.
    c->key_.reset();
}

void World2D::ApplyMass(Rigidbody2D* rb) {
    rb->massDirty_ = false;
    b2Body* b = rb->body_;
    if (!b || b->GetType() != b2_dynamicBody) return;
    // The shapes give the distribution; the body's mass setting gives the total.
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    const float mass = rb->mass_ > 0 ? rb->mass_ : 1.0f;
    // Inertia grows in step with mass for a given shape: shapes that add up to mass 4 and inertia
    // 2 on a body of mass 1 give inertia 0.5. The centre of mass stays where the shapes put it.
    if (md.mass > 0.0f) md.I *= mass / md.mass;
    md.mass = mass;
    b->SetMassData(&md);
}

// --- Stepping -----------------------------------------------------------------------------------

void World2D::Frame(float dt, float fixedDt) {
    if (!autoSimulation || fixedDt <= 0.0f) return;
    // Time is saved up and spent in whole fixed steps. With fixedDt 0.02, a frame of 0.05 runs two
    // steps and carries about 0.01 into the next frame; a frame of 0.005 may run none.
    accumulator_ += dt;
    int steps = 0;
    // A little slack, so that frames of exactly one fixed step never lose a step to rounding.
    while (accumulator_ + 1e-7 >= fixedDt && steps < kMaxSteps) {
        accumulator_ -= fixedDt;
        ++steps;
        Step(fixedDt);
    }
    // A long frame does not snowball into ever longer ones: the excess is dropped.
    if (steps == kMaxSteps && accumulator_ >= fixedDt)
        accumulator_ = std::fmod(accumulator_, double(fixedDt));
    // The slack in the loop test can take out slightly more than was there, which leaves a tiny
    // negative rest.
    if (accumulator_ < 0.0) accumulator_ = 0.0;
}

void World2D::Step(float dt) {
    Sync();
    contacts_.clear();
    world_->SetGravity(B2(gravity));
    world_->Step(dt, 8, 3);
    WriteBack();
    // BeginContact has filled contacts_ during the Box2D step. The events move to a local list
    // because a callback may call Step again, which clears and refills contacts_ while Dispatch is
    // still going through these.
    std::vector<Event> events;
    events.swap(contacts_);
    FindTriggers(events);
    Dispatch(events);
    // Give the buffer back for its capacity, unless a callback stepped meanwhile.
    if (contacts_.empty()) {
        events.clear();
        contacts_.swap(events);
    }
}

void World2D::WriteBack() {
    for (Rigidbody2D* rb : bodies_) {
        b2Body* b = rb->body_;
        if (!b || b->GetType() == b2_staticBody) continue;
        Transform* t = rb->transform();
        const glm::vec2 p = G(b->GetPosition());
        const glm::vec3 cur = t->position();
        // Written only on a difference, so a resting body leaves its transform alone, and
        // colliders below it need no new look. The z position is kept, as the simulation knows
        // only x and y.
        if (p.x != cur.x || p.y != cur.y) t->SetPosition({p.x, p.y, cur.z});
        const float angle = b->GetAngle();
        // The turn is the difference from the last known angle: from 0.5 to 0.7 the object turns
        // by 0.2 radians on top of its present rotation.
        if (angle != rb->writtenAngle_) {
            // Turn about the world z axis only, so any tilt of the object stays.
            t->SetRotation(glm::angleAxis(angle - rb->writtenAngle_, glm::vec3(0, 0, 1)) * t->rotation());
            rb->writtenAngle_ = angle;
        }
        // Read after both writes, so the next Sync does not take the simulation's own movement for
        // a teleport.
        rb->seenVersion_ = t->version();
    }
}

// --- Contacts -----------------------------------------------------------------------------------

bool World2D::ShouldCollide(b2Fixture* fa, b2Fixture* fb) {
    // Triggers are tracked by FindTriggers, never by Box2D.
    if (fa->IsSensor() || fb->IsSensor()) return false;
    // This filter stands in for Box2D's category bits; the layer matrix alone decides between two
    // solid colliders.
    const Collider2D* a = ColliderOf(fa);
    const Collider2D* b = ColliderOf(fb);
    return LayersCollide(a->gameObject()->layer(), b->gameObject()->layer());
}

// Box2D calls this in the middle of its step, when bodies and fixtures must not be created or
// destroyed. So it only copies the contact, and the callbacks run later from Dispatch.
void World2D::BeginContact(b2Contact* contact) {
    if (!contact->IsTouching()) return;
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Event e;
    e.a = ColliderOf(fa);
    e.b = ColliderOf(fb);
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    e.normal = G(wm.normal);
    for (int i = 0; i < contact->GetManifold()->pointCount; ++i) {
        e.points.push_back(G(wm.points[i]));
        e.separations.push_back(wm.separations[i]);
    }
    // Taken before this contact is solved, so they show how the bodies approached each other and
    // not how they bounced off.
    e.velocityA = G(fa->GetBody()->GetLinearVelocity());
    e.velocityB = G(fb->GetBody()->GetLinearVelocity());
    contacts_.push_back(std::move(e));
}

// Finds the trigger pairs that overlap now, compares them with those of the last step, and appends
// the exits and then the enters to the events. Only colliders on dynamic or kinematic bodies
// search; a pair of two such colliders is found from both sides and merged by key.
void World2D::FindTriggers(std::vector<Event>& events) {
    struct Query : b2QueryCallback {
        World2D* world;
        Collider2D* self;
        std::vector<Collider2D*>* out;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* o = ColliderOf(f);
            if (o == self) return true;
            if (!self->isTrigger() && !o->isTrigger()) return true;
            if (o->attached_ == self->attached_) return true;  // parts of one body never meet
            if (!world->LayersCollide(self->gameObject()->layer(), o->gameObject()->layer())) return true;
            // The tree query compares bounding boxes only, so the real shapes are tested here.
            // Child index 0 is enough, since boxes and circles have a single child.
            if (b2TestOverlap(self->fixture_->GetShape(), 0, f->GetShape(), 0,
                              self->fixture_->GetBody()->GetTransform(), f->GetBody()->GetTransform()))
                out->push_back(o);
            return true;
        }
    };

    std::vector<Overlap>& found = found_;  // discovery order, for the callbacks
    std::vector<Collider2D*>& hits = hits_;
    found.clear();
    for (const Entry& e : entries_) {
        if (!e.attached) continue;  // static: never looks, only found
        Collider2D* c = e.c;
        if (!c->fixture_ || !c->attached_ || c->attached_->type_ == RigidbodyType2D::Static) continue;
        b2AABB box;
        c->fixture_->GetShape()->ComputeAABB(&box, c->fixture_->GetBody()->GetTransform(), 0);
        hits.clear();
        Query q;
        q.world = this;
        q.self = c;
        q.out = &hits;
        world_->QueryAABB(&q, box);
        for (Collider2D* o : hits) {
            // Ordering the two indices gives one key for both directions: colliders 7 and 3 make
            // (3, 7) whichever of them did the search.
            const uint64_t x = c->creationIndex(), y = o->creationIndex();
            found.push_back({{std::min(x, y), std::max(x, y)}, c, o});
        }
    }
    auto byKey = [](const Overlap& l, const Overlap& r) { return l.key < r.key; };
    auto sameKey = [](const Overlap& l, const Overlap& r) { return l.key == r.key; };
    std::vector<Overlap>& previous = previous_;
    previous.clear();
    // The last step's pairs move to previous and pairs_ takes over an empty list, so both keep
    // their room. The pairs are still sorted, as removing some of them in between does not change
    // the order, and the binary search relies on that.
    previous.swap(pairs_);
    pairs_.assign(found.begin(), found.end());
    // Stable, so the first found of a pair is the one kept.
    StableSortInPlace(pairs_, byKey);
    pairs_.erase(std::unique(pairs_.begin(), pairs_.end(), sameKey), pairs_.end());
    auto contains = [&byKey](const std::vector<Overlap>& sorted, const Overlap& o) {
        return std::binary_search(sorted.begin(), sorted.end(), o, byKey);
    };

    // Exits first: a collider switched off and on again since the last step leaves, then enters.
    // Few events a step: a plain list of the keys raised is enough.
    std::vector<Pair>& raised = raised_;
    raised.clear();
    // Raises each key once per kind. It is needed because found still holds pairs seen from both
    // sides, and leaving_ may name a pair more than once.
    auto raise = [&](Kind kind, const Overlap& o) {
        if (std::find(raised.begin(), raised.end(), o.key) != raised.end()) return;
        raised.push_back(o.key);
        Event e;
        e.kind = kind;
        e.key = o.key;
        e.a = o.a;
        e.b = o.b;
        events.push_back(std::move(e));
    };
    std::vector<Overlap>& ended = ended_;
    ended.clear();
    // Pairs of colliders that were unregistered since the last step come first. They are no longer
    // in previous, so a collider that is back and still overlapping gets an exit here and an enter
    // below.
    ended.swap(leaving_);
    for (const Overlap& o : previous)
        if (!contains(pairs_, o)) ended.push_back(o);
    for (const Overlap& o : ended) raise(Kind::TriggerExit, o);
    // Emptied between the two kinds, or a pair that has just left could not enter again in the
    // same step.
    raised.clear();
    for (const Overlap& o : found)
        if (!contains(previous, o)) raise(Kind::TriggerEnter, o);
}

void World2D::Dispatch(const std::vector<Event>& events) {
    for (const Event& e : events) {
        if (e.kind == Kind::TriggerExit) {
            DeliverExit(e, true);
            DeliverExit(e, false);
        } else if (Deliver(e, true)) {
            // The second side hears the event only if both colliders stayed live while the first
            // side was being told.
            Deliver(e, false);
        } else if (e.kind == Kind::TriggerEnter) {
            // The enter was cut short, so the pair is dropped: no exit will follow for it, and if
            // the two overlap at a later step they count as newly met.
            Forget(e.key);
        }
    }
}

void World2D::Forget(const Pair& key) {
    std::erase_if(pairs_, [&key](const Overlap& o) { return o.key == key; });
    // A callback that switched a collider off has already moved the pair from pairs_ to leaving_,
    // so both lists are searched.
    std::erase_if(leaving_, [&key](const Overlap& o) { return o.key == key; });
}

// The collider's object hears its events, and so does its body's object when that is another one.
void World2D::Receivers(const Collider2D& self, std::vector<Ref<Component>>& out) {
    out.clear();
    auto collect = [&](GameObject* go) {
        // References are collected first and called later, because a callback may add or remove
        // components while the list is being worked through.
        for (auto& comp : go->components()) out.emplace_back(comp.get());
    };
    GameObject* own = self.gameObject();
    collect(own);
    if (Rigidbody2D* rb = self.attached_; rb && rb->gameObject() != own) collect(rb->gameObject());
}

// Lends out one receiver list per level of nesting. A callback that steps the world again gets the
// next list, so the outer delivery keeps its own, and the lists are reused afterwards.
class World2D::ReceiverBuffer {
public:
    explicit ReceiverBuffer(World2D& w) : world_(w) {
        if (w.receivers_.size() <= w.receiverDepth_) w.receivers_.emplace_back();
        // The pointer is held while deeper levels may add lists, so receivers_ has to be a
        // container whose elements stay in place when it grows at the end.
        list_ = &w.receivers_[w.receiverDepth_++];
    }
    ~ReceiverBuffer() { --world_.receiverDepth_; }
    ReceiverBuffer(const ReceiverBuffer&) = delete;
    ReceiverBuffer& operator=(const ReceiverBuffer&) = delete;
    std::vector<Ref<Component>>& list() { return *list_; }

private:
    World2D& world_;
    std::vector<Ref<Component>>* list_;
};

// The receiving side hears an exit while its object is in use, even when its own collider is the
// one that was switched off; the other collider only has to still exist.
void World2D::DeliverExit(const Event& e, bool fromA) {
    const Ref<Collider2D>& self = fromA ? e.a : e.b;
    const Ref<Collider2D>& other = fromA ? e.b : e.a;
    auto usable = [&] {
        return self && other && !self->IsDestroyRequested() && !self->gameObject()->IsDestroyRequested();
    };
    if (!usable()) return;
    ReceiverBuffer buffer(*this);
    Receivers(*self, buffer.list());
    for (const Ref<Component>& ref : buffer.list()) {
        // Asked again before every receiver, since the one before it may have destroyed either
        // side.
        if (!usable()) return;
        Component* comp = ref.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        Collider2D* o = other.get();
        Engine::SafeCall(comp, "OnTriggerExit2D", [comp, o] { comp->OnTriggerExit2D(o); });
    }
}

// Tells one side of an enter or collision about the other. Returns false as soon as either
// collider is found to be no longer live. What the last receiver did is not checked here; the call
// for the second side checks again at its start.
bool World2D::Deliver(const Event& e, bool fromA) {
    const Ref<Collider2D>& self = fromA ? e.a : e.b;
    const Ref<Collider2D>& other = fromA ? e.b : e.a;
    if (!Live(self) || !Live(other)) return false;
    ReceiverBuffer buffer(*this);
    Receivers(*self, buffer.list());
    const std::vector<Ref<Component>>& receivers = buffer.list();

    Collision2D collision;
    const bool trigger = e.kind == Kind::TriggerEnter;
    if (!trigger) {
        collision.collider = other;
        collision.otherCollider = self;
        collision.rigidbody = other->attached_;
        collision.otherRigidbody = self->attached_;
        // The other collider's velocity as seen from the receiver. If A moves at (3, 0) towards a
        // resting B, A is given (-3, 0) and B is given (3, 0).
        collision.relativeVelocity = fromA ? e.velocityB - e.velocityA : e.velocityA - e.velocityB;
        // Box2D's normal points from A to B. It is turned round for A, so each side gets a normal
        // that points from the other collider towards itself.
        const glm::vec2 normal = fromA ? -e.normal : e.normal;
        for (size_t i = 0; i < e.points.size(); ++i)
            collision.contacts.push_back({e.points[i], normal, e.separations[i]});
    }
    for (const Ref<Component>& ref : receivers) {
        if (!Live(self) || !Live(other)) return false;
        Component* comp = ref.get();
        if (!comp || !comp->isActiveAndEnabled()) continue;
        if (trigger) {
            Collider2D* o = other.get();
            Engine::SafeCall(comp, "OnTriggerEnter2D", [comp, o] { comp->OnTriggerEnter2D(o); });
        } else {
            Engine::SafeCall(comp, "OnCollisionEnter2D",
                             [comp, &collision] { comp->OnCollisionEnter2D(collision); });
        }
    }
    return true;
}

// --- Queries ------------------------------------------------------------------------------------

std::vector<RaycastHit2D> World2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction,
                                              float distance, int mask) {
    std::vector<RaycastHit2D> hits;
    RaycastAll(origin, direction, distance, mask, hits);
    return hits;
}

// Fills a list supplied by the caller, so repeated casts can reuse its room. The result is sorted
// by distance and starts with the shapes that contain the origin; a bad direction or distance
// gives an empty list.
void World2D::RaycastAll(const glm::vec2& origin, const glm::vec2& direction, float distance, int mask,
                         std::vector<RaycastHit2D>& hits) {
    Sync();
    hits.clear();
    std::vector<const b2Fixture*>& seen = raySeen_;
    seen.clear();
    const float len2 = direction.x * direction.x + direction.y * direction.y;
    // Written as a negation so that a direction with a NaN in it is refused along with one of zero
    // length.
    if (!(len2 > 0.0f) || std::isnan(distance) || distance < 0.0f) return;
    const glm::vec2 dir = direction / std::sqrt(len2);
    const float length = std::min(distance, kMaxRayLength);

    auto accept = [mask](const b2Fixture* f) {
        const Collider2D* c = ColliderOf(f);
        // Each layer is one bit of the mask: layer 5 is tested against 32. The & 31 keeps the
        // shift within the width of an int.
        return (mask & (1 << (c->gameObject()->layer() & 31))) != 0;
    };

    // Box2D does not report shapes that contain the start point; they are hits at distance 0.
    struct Inside : b2QueryCallback {
        b2Vec2 point;
        std::vector<const b2Fixture*>* found = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            if (f->TestPoint(point)) found->push_back(f);
            return true;
        }
    } inside;
    inside.point = B2(origin);
    rayInside_.clear();
    inside.found = &rayInside_;
    b2AABB box;
    // A tiny box around the origin picks the candidates from the tree; TestPoint then decides on
    // the exact shape.
    box.lowerBound = B2(origin - glm::vec2(1e-4f));
    box.upperBound = B2(origin + glm::vec2(1e-4f));
    world_->QueryAABB(&inside, box);
    for (const b2Fixture* f : rayInside_) {
        if (!accept(f)) continue;
        RaycastHit2D h;
        h.collider = ColliderOf(f);
        h.point = origin;
        // There is no surface point to take a normal from inside a shape, so the hit faces back
        // along the ray.
        h.normal = -dir;
        hits.push_back(h);
        seen.push_back(f);
    }

    // Box2D needs a ray with some length. With distance 0 only the shapes around the origin are
    // reported.
    if (length > 0.0f) {
        struct Cast : b2RayCastCallback {
            std::vector<std::pair<const b2Fixture*, RaycastHit2D>>* found = nullptr;
            float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
                RaycastHit2D h;
                h.point = G(p);
                h.normal = G(n);
                h.fraction = fraction;
                found->emplace_back(f, h);
                return 1.0f;  // keep going: every hit along the ray
            }
        } cast;
        rayFound_.clear();
        cast.found = &rayFound_;
        world_->RayCast(&cast, B2(origin), B2(origin + dir * length));
        for (auto& [f, h] : rayFound_) {
            if (!accept(f) || std::find(seen.begin(), seen.end(), f) != seen.end()) continue;
            h.collider = ColliderOf(f);
            // The fraction runs from 0 to 1 along the shortened ray: 0.25 of a length of 8 is a
            // distance of 2.
            h.distance = h.fraction * length;
            hits.push_back(h);
        }
    }
    auto nearer = [](const RaycastHit2D& a, const RaycastHit2D& b) {
        // Equal distances, common among shapes around the origin, are put in order of creation, so
        // the result does not depend on how Box2D walks its tree.
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.collider->creationIndex() < b.collider->creationIndex();
    };
    // Stable; a ray's few hits are sorted in place, where stable_sort would take a buffer from the heap.
    if (hits.size() <= 64) {
        // Insertion sort: each hit moves left past the farther ones. Distances 3, 1, 2 become 1,
        // 3, 2 and then 1, 2, 3. Its cost grows with the square of the count, hence the limit
        // above.
        for (size_t i = 1; i < hits.size(); ++i)
            for (size_t j = i; j > 0 && nearer(hits[j], hits[j - 1]); --j) std::swap(hits[j], hits[j - 1]);
    } else {
        std::stable_sort(hits.begin(), hits.end(), nearer);
    }
}

Collider2D* World2D::OverlapPoint(const glm::vec2& point, int mask) {
    Sync();
    Collider2D* best = nullptr;
    for (const Entry& e : entries_) {
        Collider2D* c = e.c;
        if (!c->fixture_ || (mask & (1 << (c->gameObject()->layer() & 31))) == 0) continue;
        if (!c->fixture_->TestPoint(B2(point))) continue;
        // Where several colliders cover the point, the one created first wins, whatever the order
        // of the entries. Triggers count as well, and null means that nothing in the mask was
        // there.
        if (!best || c->creationIndex() < best->creationIndex()) best = c;
    }
    return best;
}

}  // namespace engine
