#pragma once
// Internal: lifecycle flags of components for the frame loop and the object code.
#include "engine/core/Component.h"

namespace engine {

struct ComponentLifecycle {
    static bool& started(Component* c) { return c->started_; }
    static bool& awoken(Component* c) { return c->awoken_; }
    static bool& enabledCalled(Component* c) { return c->enabledCalled_; }
    // After one of the inputs of isActiveAndEnabled (or started) changed.
    static void Sync(Component* c) { c->SyncSeats(); }
    static void SeatForUpdates(Component* c, detail::Roster* roster) {
        c->updateSeat_.roster = roster;
        c->updateSeat_.key = {c->executionOrder_, c->creationIndex_};
        c->SyncSeats();
    }
    // Once per component: its place in the walk of its kind, by the order it took it.
    static void SeatInKind(Component* c, detail::Roster* roster, uint64_t index) {
        c->kindSeat_.roster = roster;
        c->kindSeat_.key = {0, index};
        c->SyncSeats();
    }
    // The roster is going away.
    static void Unseat(Component* c, const detail::Roster* roster) {
        for (Component::Seat* seat : {&c->updateSeat_, &c->kindSeat_}) {
            if (seat->roster != roster) continue;
            seat->roster = nullptr;
            seat->seated = false;
        }
    }
};

}  // namespace engine
