/*
 * Keeps a component's flags, its places in the per-frame walks and its enable callbacks in step. A
 * change of state goes through SyncSeats, which joins or leaves the rosters, and callbacks then
 * run through Engine's guarded call. Coroutines are handed to Engine with the component as owner.
 */
#include "engine/core/Component.h"

#include "engine/core/Check.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

Component::Component() = default;

Component::~Component() {
    // Both seats are given up first, so no roster keeps a pointer to a destroyed component.
    Sit(updateSeat_, false);
    Sit(kindSeat_, false);
    Engine::UnregisterComponent(this);
}

void Component::SyncSeats() {
    const bool live = isActiveAndEnabled();
    // Updates wait until the component has started; the walk of its own kind needs only an active,
    // enabled one.
    Sit(updateSeat_, live && started_);
    Sit(kindSeat_, live);
}

void Component::Sit(Seat& seat, bool want) {
    // A null roster means no place in that walk. The comparison makes repeated syncs harmless, so
    // Join and Leave strictly alternate.
    if (!seat.roster || seat.seated == want) return;
    seat.seated = want;
    if (want)
        seat.roster->Join(seat.key, this);
    else
        seat.roster->Leave(seat.key, this);
}

Transform* Component::transform() const {
    return gameObject_ ? gameObject_->transform() : nullptr;
}

const std::string& Component::tag() const {
    static const std::string none;
    return gameObject_ ? gameObject_->tag() : none;
}

bool Component::CompareTag(const std::string& t) const {
    return gameObject_ && gameObject_->CompareTag(t);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroyRequested();
}

void Component::SetEnabled(bool enabled) {
    if (!ENGINE_CHECK(HandleTable::IsLive(this), "Component", "SetEnabled on a destroyed component")) return;
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    SyncSeats();
    // On an inactive object, or before Awake, only the flag and the seats change and no callback
    // runs.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enabledCalled_) {
        // Set before the call, so if OnEnable disables the component again, the nested SetEnabled
        // sees the flag and runs the matching OnDisable.
        enabledCalled_ = true;
        Engine::SafeCall(this, "OnEnable", [this] { OnEnable(); });
        Engine::QueueStart(this);
    } else if (!enabled && enabledCalled_) {
        enabledCalled_ = false;
        Engine::SafeCall(this, "OnDisable", [this] { OnDisable(); });
    }
}

Coroutine Component::StartCoroutine(Routine routine) {
    if (!ENGINE_CHECK(HandleTable::IsLive(this), "Component", "StartCoroutine on a destroyed component"))
        return {};
    if (!gameObject_ || !gameObject_->activeInHierarchy()) {
        Debug::LogWarning("Coroutine couldn't be started because the game object '" +
                          (gameObject_ ? gameObject_->name() : std::string()) + "' is inactive!");
        return {};
    }
    return Engine::StartCoroutine(this, std::move(routine));
}

void Component::StopCoroutine(Coroutine c) {
    Engine::StopCoroutine(c);
}

void Component::StopAllCoroutines() {
    Engine::StopCoroutines(this);
}

void Component::Keep(Subscription subscription) {
    // Listeners their events already dropped (a member listener added again, RemoveAllListeners)
    // would only pile up in a pooled component.
    std::erase_if(subscriptions_, [](const Subscription& s) { return !s.active(); });
    // A subscription that is already inactive is dropped rather than stored.
    if (subscription.active()) subscriptions_.push_back(std::move(subscription));
}

}  // namespace engine
