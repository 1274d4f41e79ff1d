#include "engine/physics/Collider.h"

#include <algorithm>

namespace engine {
namespace {

std::vector<Collider*>& Registry() {
    static std::vector<Collider*> colliders;
    return colliders;
}

}  // namespace

Collider::Collider() {
    Registry().push_back(this);
}
Collider::~Collider() {
    std::erase(Registry(), this);
}

const std::vector<Collider*>& Collider::all() {
    return Registry();
}

}  // namespace engine
