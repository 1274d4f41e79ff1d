#pragma once
// Base of pooled list cells (catalogue cards, shop cells). A spawned cell resets its placement
// and moves to the end of its parent, so a list built from a pool lays out in spawn order even
// when the pool hands back cells that were despawned in another order.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"

namespace engine {

class RectTransform;

class PooledCell : public Component, public IPoolable {
public:
    bool WantsUpdates() const override { return false; }

    void OnSpawned() override;
    void OnDespawned() override {}

    // What OnSpawned does, for pools that do not call the hooks: local position zero, no
    // rotation, unit scale, last sibling.
    void ResetForList();
    RectTransform* rectTransform() const;

    // Spawns a cell under parent and returns its T (null when the pool's object has none).
    template <class T>
    static T* Spawn(ObjectPool& pool, Transform* parent) {
        GameObject* go = pool.Spawn(parent);
        return go ? go->GetComponent<T>() : nullptr;
    }
};

}  // namespace engine
