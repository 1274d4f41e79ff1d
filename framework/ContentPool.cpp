#include "framework/ContentPool.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"

namespace Kestor::GameCore {
namespace {
bool Gone(const engine::Ref<engine::GameObject>& r) {
    return !r || r->IsDestroyRequested();
}

template <class F>
void Notify(engine::GameObject* go, const char* what, F f) {
    // The listeners as they stand now, in a range of one kept stack: a callback may spawn or
    // return other items, which notify above this range and give it back.
    static std::vector<engine::IPoolable*> stack;
    const size_t base = stack.size();
    go->AppendComponentsInChildren(stack, true);
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        engine::IPoolable* p = stack[i];
        engine::Engine::SafeCall(go, what, [&] { f(p); });
    }
    stack.resize(base);
}
}  // namespace

uint64_t ContentPool::Key(const engine::GameObject* go) {
    return (static_cast<uint64_t>(go->handleIndex()) << 32) | go->handleGeneration();
}

engine::GameObject* ContentPool::Spawn() {
    engine::GameObject* go = nullptr;
    while (!go && !inactive_.empty()) {
        if (!Gone(inactive_.back())) go = inactive_.back().get();
        inactive_.pop_back();
    }
    if (!go) {
        go = factory_ ? factory_() : nullptr;
        if (!go) return nullptr;
        go->SetActive(false);
        const size_t instances = active_.size() + inactive_.size() + 1;
        inactive_.reserve(instances);
        spareNodes_.reserve(instances);
        active_.reserve(instances);
    }
    if (spareNodes_.empty()) {
        active_.emplace(Key(go), go);
    } else {
        ActiveMap::node_type node = std::move(spareNodes_.back());
        spareNodes_.pop_back();
        node.key() = Key(go);
        node.mapped() = engine::Ref<engine::GameObject>(go);
        active_.insert(std::move(node));
    }
    engine::Ref<engine::GameObject> ref(go);
    go->SetActive(true);
    if (ref) Notify(go, "OnSpawned", [](engine::IPoolable* p) { p->OnSpawned(); });
    return ref.get();
}

bool ContentPool::Despawn(engine::GameObject* instance) {
    if (!instance) return false;
    auto it = active_.find(Key(instance));
    if (it == active_.end() || Gone(it->second)) return false;
    spareNodes_.push_back(active_.extract(it));
    spareNodes_.back().mapped() = {};
    Notify(instance, "OnDespawned", [](engine::IPoolable* p) { p->OnDespawned(); });
    instance->SetActive(false);
    inactive_.emplace_back(instance);
    return true;
}

bool ContentPool::IsSpawned(const engine::GameObject* instance) const {
    if (!instance) return false;
    auto it = active_.find(Key(instance));
    return it != active_.end() && !Gone(it->second);
}

bool ContentPool::Owns(const engine::GameObject* instance) const {
    if (!instance) return false;
    if (IsSpawned(instance)) return true;
    return std::any_of(inactive_.begin(), inactive_.end(),
                       [&](const engine::Ref<engine::GameObject>& r) { return r.get() == instance; });
}

void ContentPool::Prune() const {
    std::erase_if(inactive_, Gone);
    std::erase_if(active_, [](const auto& kv) { return Gone(kv.second); });
}

size_t ContentPool::CountActive() const {
    Prune();
    return active_.size();
}

size_t ContentPool::CountInactive() const {
    Prune();
    return inactive_.size();
}

}  // namespace Kestor::GameCore
