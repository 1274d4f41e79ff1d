#pragma once
// Behaviour attached to a GameObject, with the lifecycle callbacks the frame loop calls.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "engine/core/detail/Roster.h"

namespace engine {

class GameObject;
class Transform;
class Collider2D;
struct Collision2D;

class Component : public Object {
public:
    Component();
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    bool enabled() const { return enabled_; }
    bool hasStarted() const { return started_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Coroutines: run at once up to the first yield, then resumed once a frame after Update.
    // They end when the object is deactivated or destroyed.
    Coroutine StartCoroutine(Routine routine);
    void StopCoroutine(Coroutine c);
    void StopAllCoroutines();

    // Subscriptions held for the component's life: they end before its OnDestroy runs.
    void Keep(Subscription subscription);
    // Listens with one of its own member functions while it lives; listening again with the same
    // function replaces the earlier listener.
    template <class C, class... Args>
    void Listen(Event<Args...>& event, void (C::*member)(Args...)) {
        Keep(event.AddListener(static_cast<C*>(this), member));
    }

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    // Order among component types for Start and Update (lower first, then creation order).
    int executionOrder() const { return executionOrder_; }
    uint64_t creationIndex() const { return creationIndex_; }

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*focus*/) {}
    virtual void OnApplicationPause(bool /*pause*/) {}
    virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
    // The overlap has ended: they moved apart, or one collider left the simulation.
    virtual void OnTriggerExit2D(Collider2D* /*other*/) {}
    virtual void OnCollisionEnter2D(const Collision2D& /*collision*/) {}

    // Transforms and other pure-data components opt out of the update lists.
    virtual bool WantsUpdates() const { return true; }

private:
    friend class GameObject;
    friend class Engine;
    friend struct ComponentLifecycle;
    // Called by the object code just before OnDestroy.
    void EndSubscriptions() { subscriptions_.clear(); }
    // A place in one per-frame walk, taken while the component should be called there.
    struct Seat {
        detail::Roster* roster = nullptr;
        detail::RosterKey key;
        bool seated = false;
    };
    // Brings the seats in line after enabled, active in hierarchy, started or destroy changed.
    void SyncSeats();
    void Sit(Seat& seat, bool want);

    GameObject* gameObject_ = nullptr;
    std::vector<Subscription> subscriptions_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    int executionOrder_ = 0;
    // A coroutine was started with this owner since its last stop of them all: while not, a stop
    // of them all has nothing to look for.
    bool coroutinesStarted_ = false;
    uint64_t creationIndex_ = 0;
    Seat updateSeat_;  // Update and LateUpdate, once started
    Seat kindSeat_;    // the walk of its own kind (skeletons, followers, ...)
};

}  // namespace engine
