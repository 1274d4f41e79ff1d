#pragma once
// The pool of one template's instances. Spawn and despawn cost the same however many instances
// are out, because a battle keeps thousands of bullets and effects cycling. Components that
// implement engine::IPoolable hear the spawn and the despawn.
#include <cstdint>
#include <functional>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class GameObject;
}

namespace Kestor::GameCore {

class ContentPool {
public:
    using Factory = std::function<engine::GameObject*()>;
    explicit ContentPool(Factory factory) : factory_(std::move(factory)) {}

    // Activates a despawned instance (or builds one). Absent when the factory builds nothing.
    engine::GameObject* Spawn();
    // Deactivates and keeps the instance; a repeated despawn, or one of a foreign object, is ignored.
    bool Despawn(engine::GameObject* instance);

    bool IsSpawned(const engine::GameObject* instance) const;
    bool Owns(const engine::GameObject* instance) const;
    size_t CountActive() const;
    size_t CountInactive() const;

private:
    static uint64_t Key(const engine::GameObject* go);
    void Prune() const;

    Factory factory_;
    // Instances destroyed from outside are dropped when met, never handed out again.
    mutable std::vector<engine::Ref<engine::GameObject>> inactive_;
    using ActiveMap = std::unordered_map<uint64_t, engine::Ref<engine::GameObject>>;
    mutable ActiveMap active_;
    // Nodes of despawned instances, reused by the next spawns; the lists are sized whenever a new
    // instance is built, so cycling the ones there are allocates nothing.
    std::vector<ActiveMap::node_type> spareNodes_;
};

}  // namespace Kestor::GameCore
