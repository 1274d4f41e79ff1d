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

bool Contains(const std::vector<Ref<GameObject>>& v, const GameObject* go) {
    return std::any_of(v.begin(), v.end(), [&](const Ref<GameObject>& r) { return r.get() == go; });
}
}  // namespace

ObjectPool::ObjectPool(Factory factory) : factory_(std::move(factory)) {}

void ObjectPool::Prune() const {
    // Instances destroyed from outside are forgotten, never handed out again.
    std::erase_if(inactive_, [](const Ref<GameObject>& r) { return !r || r->IsDestroyRequested(); });
    std::erase_if(active_, [](const Ref<GameObject>& r) { return !r || r->IsDestroyRequested(); });
}

GameObject* ObjectPool::Spawn(Transform* parent) {
    Prune();
    GameObject* go = nullptr;
    if (!inactive_.empty()) {
        go = inactive_.back().get();
        inactive_.pop_back();
        if (parent && go->transform()->parent() != parent) go->transform()->SetParent(parent, false);
    } else {
        go = factory_();
        if (!go) return nullptr;
        go->SetActive(false);
        if (parent) go->transform()->SetParent(parent, false);
    }
    active_.emplace_back(go);
    go->SetActive(true);
    Ref<GameObject> ref(go);
    ForEachPoolable(go, [&](IPoolable* p) {
        Engine::SafeCall(go, "OnSpawned", [p] { p->OnSpawned(); });
    });
    if (ref && onSpawn) onSpawn(go);
    return ref.get();
}

GameObject* ObjectPool::Spawn(const glm::vec3& position, Transform* parent) {
    GameObject* go = Spawn(parent);
    if (go) go->transform()->SetPosition(position);
    return go;
}

bool ObjectPool::Despawn(GameObject* instance) {
    Prune();
    auto it = std::find_if(active_.begin(), active_.end(), [&](const Ref<GameObject>& r) { return r.get() == instance; });
    if (it == active_.end()) return false;
    active_.erase(it);
    ForEachPoolable(instance, [&](IPoolable* p) {
        Engine::SafeCall(instance, "OnDespawned", [p] { p->OnDespawned(); });
    });
    if (onDespawn) onDespawn(instance);
    instance->SetActive(false);
    inactive_.emplace_back(instance);
    return true;
}

bool ObjectPool::IsSpawned(const GameObject* instance) const {
    Prune();
    return Contains(active_, instance);
}

bool ObjectPool::Owns(const GameObject* instance) const {
    Prune();
    return Contains(active_, instance) || Contains(inactive_, instance);
}

size_t ObjectPool::CountInactive() const {
    Prune();
    return inactive_.size();
}

size_t ObjectPool::CountActive() const {
    Prune();
    return active_.size();
}

}  // namespace engine
