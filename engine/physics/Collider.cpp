/*
 * Lists the current World's colliders: the constructor adds each one and the destructor removes
 * it.
 */
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

struct Colliders {
    std::vector<Collider*> all;
};

std::vector<Collider*>& Registry() {
    return World::Current().Get<Colliders>().all;
}

}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}
Collider::~Collider() {
    std::erase(Registry(), this);
}

// This is the list itself, so creating or destroying a collider while looping over it invalidates
// the iterators.
const std::vector<Collider*>& Collider::all() {
    return Registry();
}

}  // namespace engine
