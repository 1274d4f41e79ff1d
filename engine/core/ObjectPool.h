#pragma once
// Pool of scene objects built by a factory. Spawning reuses a despawned instance when one is
// left; components implementing IPoolable hear the spawn and the despawn.
#include <functional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned() {}
    virtual void OnDespawned() {}
};

class ObjectPool {
public:
    using Factory = std::function<GameObject*()>;
    explicit ObjectPool(Factory factory);

    // Activates a pooled instance (or builds one) under parent at the given world position.
    GameObject* Spawn(Transform* parent = nullptr);
    GameObject* Spawn(const glm::vec3& position, Transform* parent = nullptr);
    // Deactivates and keeps the instance. A repeated despawn, or one of a foreign object, is ignored.
    bool Despawn(GameObject* instance);

    bool IsSpawned(const GameObject* instance) const;
    bool Owns(const GameObject* instance) const;
    // Despawned instances still alive.
    size_t CountInactive() const;
    size_t CountActive() const;

    std::function<void(GameObject*)> onSpawn;
    std::function<void(GameObject*)> onDespawn;

private:
    void PruneInactive() const;
    void PruneActive() const;
    Factory factory_;
    mutable std::vector<Ref<GameObject>> inactive_;
    mutable std::unordered_map<int, Ref<GameObject>> active_;  // by instance id
};

}  // namespace engine
