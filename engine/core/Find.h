/*
 * Filters the engine's component list by dynamic_cast, so a base class T also finds components
 * derived from it. Results follow that list: execution order first, then creation index.
 */
#pragma once
// Scene-wide searches over the live components of every loaded scene, in creation order.
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
    for (Component* c : Engine::components()) {
        // A component awaiting its deferred destroy is still listed, but is no longer found.
        if (!c || c->IsDestroyRequested()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
    std::vector<T*> out;
    for (Component* c : Engine::components()) {
        if (!c || c->IsDestroyRequested()) continue;
        if (!includeInactive && !c->gameObject()->activeInHierarchy()) continue;
        if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
    // The pointers do not own anything and last only as long as their components.
    return out;
}

}  // namespace engine
