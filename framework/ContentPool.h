#pragma once
// The pool of one template's instances. Spawn and despawn cost the same however many instances
// are out, because a battle keeps thousands of bullets and effects cycling. Components that
// implement engine::IPoolable hear the spawn and the despawn.
#include <array>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/BlockVector.h"
#include "engine/core/Ref.h"
#include "engine/core/detail/BlockHeap.h"

namespace engine {
class Component;
class GameObject;
class IPoolable;
}  // namespace engine

namespace Kestor::GameCore {

// A pool's books live in the engine's block heap, beside the instances they list: a pool reaching
// a new high mid-fight then seldom reaches the system heap.
using engine::BlockVector;
template <class K, class V>
using BlockMap = std::unordered_map<K, V, std::hash<K>, std::equal_to<K>,
                                    engine::detail::BlockAllocator<std::pair<const K, V>>>;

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
    // The components of an instance's tree, depth first, as last read, and the listeners among
    // them. Reading the tree again only compares pointers and types; the listeners are looked
    // for again only when the tree has changed.
    struct Listeners {
        struct Seen {
            const engine::Component* component;
            const std::type_info* type;
            engine::IPoolable* poolable;  // null when the component does not listen
        };
        // Kept in place up to a handful, as every instance of the pool has one.
        static constexpr size_t kInPlace = 10;
        size_t size = 0;
        std::array<Seen, kInPlace> inPlace{};
        BlockVector<Seen> more;

        const Seen& operator[](size_t i) const { return i < kInPlace ? inPlace[i] : more[i - kInPlace]; }
        void push_back(const Seen& s) {
            if (size < kInPlace)
                inPlace[size] = s;
            else
                more.push_back(s);
            ++size;
        }
        void clear() {
            size = 0;
            more.clear();
        }
    };

    static uint64_t Key(const engine::GameObject* go);
    void Prune() const;
    static bool Unchanged(const engine::GameObject* go, const Listeners& l, size_t& i);
    static void Read(const engine::GameObject* go, Listeners& l);
    // Adds the instance's listeners not being destroyed to the end of out.
    void AppendListeners(engine::GameObject* instance, std::vector<engine::IPoolable*>& out);
    template <class F>
    void Notify(engine::GameObject* instance, const char* what, F f);

    Factory factory_;
    // Instances destroyed from outside are dropped when met, never handed out again.
    // Sized whenever a new instance is built, so cycling the ones there are allocates nothing.
    mutable BlockVector<engine::Ref<engine::GameObject>> inactive_;
    mutable BlockMap<uint64_t, engine::Ref<engine::GameObject>> active_;
    mutable BlockMap<uint64_t, Listeners> listeners_;
};

}  // namespace Kestor::GameCore
