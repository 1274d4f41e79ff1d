/*
 * Recycles the instances of one template by moving them between an idle list and a map of active
 * ones. Spawn takes an idle instance or builds one, lists it as active, activates it and then
 * notifies its listeners; Despawn unlists it, notifies, deactivates it and only then makes it
 * idle. The listeners of each instance are remembered by handle key and read again when its tree
 * differs from the record. Instances destroyed elsewhere are skipped when met and cleared out when
 * the counts are asked for.
 */
#include "framework/ContentPool.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectPool.h"
#include "engine/core/Transform.h"
#include "engine/core/detail/TypeCast.h"

namespace Kestor::GameCore {
namespace {
// An object whose destruction was requested may still be reachable through its reference, so both
// states are checked.
bool Gone(const engine::Ref<engine::GameObject>& r) {
    return !r || r->IsDestroyRequested();
}

}  // namespace

// Whether the tree below go (go included) still holds exactly what was read, from index i on;
// advances i.
bool ContentPool::Unchanged(const engine::GameObject* go, const Listeners& l, size_t& i) {
    // Walks components first and then children, the same order as Read; the two must stay in step,
    // or every comparison would fail.
    for (const auto& c : go->components()) {
        if (i >= l.size) return false;
        const Listeners::Seen& seen = l[i];
        // A new component can take the address of a freed one, so the type is compared as well.
        // With both equal, the remembered cast still holds.
        if (seen.component != c.get() || seen.type != &typeid(*c)) return false;
        ++i;
    }
    for (const engine::Transform* child : go->transform()->children())
        if (!Unchanged(child->gameObject(), l, i)) return false;
    return true;
}

void ContentPool::Read(const engine::GameObject* go, Listeners& l) {
    // The cast goes by the component's exact type: a tree read again casts once per type.
    for (const auto& c : go->components())
        l.push_back({c.get(), &typeid(*c), engine::detail::CachedCast<engine::IPoolable>(c.get())});
    for (const engine::Transform* child : go->transform()->children()) Read(child->gameObject(), l);
}

void ContentPool::AppendListeners(engine::GameObject* instance, std::vector<engine::IPoolable*>& out) {
    Listeners& l = listeners_[Key(instance)];
    size_t i = 0;
    // Unchanged only shows that the present tree matches the start of the record. If five
    // components were recorded and the last is gone, i stops at 4, and the size check forces a new
    // read.
    if (!Unchanged(instance, l, i) || i != l.size) {
        l.clear();
        Read(instance, l);
    }
    for (size_t k = 0; k < l.size; ++k)
        if (const Listeners::Seen& s = l[k]; s.poolable && !s.component->IsDestroyRequested())
            out.push_back(s.poolable);
}

template <class F>
void ContentPool::Notify(engine::GameObject* instance, const char* what, F f) {
    // The listeners as they stand now, in a range of one kept stack: a callback may spawn or
    // return other items, which notify above this range and give it back.
    static std::vector<engine::IPoolable*> stack = [] {
        std::vector<engine::IPoolable*> v;
        v.reserve(64);
        return v;
    }();
    const size_t base = stack.size();
    AppendListeners(instance, stack);
    const size_t end = stack.size();
    for (size_t i = base; i < end; ++i) {
        // Read by index and copied out, because a nested call may grow the stack and move its
        // storage. If this range is 0 to 2, the nested call uses 3 onward and cuts the stack back
        // to 3.
        engine::IPoolable* p = stack[i];
        engine::Engine::SafeCall(instance, what, [&] { f(p); });
    }
    stack.resize(base);
}

// The slot index fills the high 32 bits and the generation the low ones: index 2 with generation 5
// gives 8589934597.
uint64_t ContentPool::Key(const engine::GameObject* go) {
    return (static_cast<uint64_t>(go->handleIndex()) << 32) | go->handleGeneration();
}

engine::GameObject* ContentPool::Spawn() {
    engine::GameObject* go = nullptr;
    // Takes the instance returned last; those that are gone are popped and forgotten on the way.
    while (!go && !inactive_.empty()) {
        if (!Gone(inactive_.back())) go = inactive_.back().get();
        inactive_.pop_back();
    }
    if (!go) {
        go = factory_ ? factory_() : nullptr;
        if (!go) return nullptr;
        go->SetActive(false);
        // Room for twice as many, so a growing pool sizes its lists only now and then.
        const size_t instances = active_.size() + inactive_.size() + 1;
        // The idle list needs room for every instance, since all may be returned. With three
        // active and one new there are 4, so a capacity below 4 grows to at least 8.
        if (inactive_.capacity() < instances) {
            inactive_.reserve(2 * instances);
            active_.reserve(2 * instances);
            listeners_.reserve(2 * instances);
        }
    }
    active_.emplace(Key(go), go);
    // Activation and the callbacks may destroy the instance; the reference notices, and the caller
    // then gets null.
    engine::Ref<engine::GameObject> ref(go);
    go->SetActive(true);
    if (ref) Notify(go, "OnSpawned", [](engine::IPoolable* p) { p->OnSpawned(); });
    return ref.get();
}

bool ContentPool::Despawn(engine::GameObject* instance) {
    if (!instance) return false;
    auto it = active_.find(Key(instance));
    if (it == active_.end() || Gone(it->second)) return false;
    // Unlisted before the callbacks, so a second Despawn from within OnDespawned finds nothing and
    // returns false. The instance joins the idle list last, so a Spawn from a callback cannot hand
    // it out half returned.
    active_.erase(it);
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
    // Both lists are cleaned first, because the search below takes the key of each idle reference
    // and must not meet an empty one.
    std::erase_if(inactive_, Gone);
    std::erase_if(active_, [](const auto& kv) { return Gone(kv.second); });
    // More records than instances means some belong to none; otherwise the costly search is
    // skipped.
    if (listeners_.size() > active_.size() + inactive_.size())
        std::erase_if(listeners_, [&](const auto& kv) {
            return !active_.count(kv.first) && std::none_of(inactive_.begin(), inactive_.end(),
                                                            [&](const engine::Ref<engine::GameObject>& r) {
                                                                return Key(r.get()) == kv.first;
                                                            });
        });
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
