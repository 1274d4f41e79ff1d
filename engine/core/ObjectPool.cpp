/*
 * Hands out scene objects and takes them back, so that a despawned one is reused before the
 * factory builds another. An instance moves between two collections: active_, by instance id,
 * while it is spawned, and inactive_, used as a stack, while it waits. Both hold weak handles, so
 * an object destroyed elsewhere reads as absent and is dropped later, by a count or, in inactive_,
 * by a spawn.
 */
#include "engine/core/ObjectPool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {
namespace {
template <class F>
void ForEachPoolable(GameObject* go, F&& f) {
    for (IPoolable* p : go->GetComponentsInChildren<IPoolable>(true)) f(p);
}
}  // namespace

ObjectPool::ObjectPool(Factory factory) : factory_(std::move(factory)) {}

// Instances destroyed from outside are forgotten, never handed out again.
void ObjectPool::PruneInactive() const {
    std::erase_if(inactive_, [](const Ref<GameObject>& r) { return !r || r->IsDestroyRequested(); });
}

void ObjectPool::PruneActive() const {
    std::erase_if(active_, [](const auto& kv) { return !kv.second || kv.second->IsDestroyRequested(); });
}

GameObject* ObjectPool::Spawn(Transform* parent) {
    GameObject* go = nullptr;
    // The last one despawned goes first: with A, B and C waiting and C destroyed, C is dropped and
    // B is spawned.
    while (!inactive_.empty() && !go) {
        Ref<GameObject> r = inactive_.back();
        inactive_.pop_back();
        if (r && !r->IsDestroyRequested()) go = r.get();
    }
    if (go) {
        if (parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    } else {
        go = factory_();
        if (!go) return nullptr;
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent, false);
    }
    // Registered before activation and the callbacks, so a callback may already ask IsSpawned or
    // call Despawn.
    active_[go->GetInstanceID()] = Ref<GameObject>(go);
    go->SetActive(true);
    Ref<GameObject> ref(go);
    ForEachPoolable(go, [&](IPoolable* p) { Engine::SafeCall(go, "OnSpawned", [p] { p->OnSpawned(); }); });
    if (ref && onSpawn) onSpawn(go);
    // Null when the object went away during the callbacks.
    return ref.get();
}

GameObject* ObjectPool::Spawn(const glm::vec3& position, Transform* parent) {
    GameObject* go = Spawn(parent);
    if (go) go->transform()->SetPosition(position);
    return go;
}

bool ObjectPool::Despawn(GameObject* instance) {
    if (!instance) return false;
    auto it = active_.find(instance->GetInstanceID());
    if (it == active_.end() || it->second.get() != instance) return false;
    // Erased before the callbacks run, so a second Despawn from inside one finds no entry and
    // returns false.
    active_.erase(it);
    ForEachPoolable(instance, [&](IPoolable* p) {
        Engine::SafeCall(instance, "OnDespawned", [p] { p->OnDespawned(); });
    });
    if (onDespawn) onDespawn(instance);
    instance->SetActive(false);
    // Joins the stack last, so a Spawn made by a callback cannot hand out this instance halfway
    // through.
    inactive_.emplace_back(instance);
    return true;
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
    if (!instance) return false;
    auto it = active_.find(instance->GetInstanceID());
    return it != active_.end() && it->second.get() == instance && !instance->IsDestroyRequested();
}

bool ObjectPool::Owns(const GameObject* instance) const {
    if (IsSpawned(instance)) return true;
    return std::any_of(inactive_.begin(), inactive_.end(),
                       [&](const Ref<GameObject>& r) { return r.get() == instance; });
}

size_t ObjectPool::CountInactive() const {
    PruneInactive();
    return inactive_.size();
}

size_t ObjectPool::CountActive() const {
    PruneActive();
    return active_.size();
}

}  // namespace engine
