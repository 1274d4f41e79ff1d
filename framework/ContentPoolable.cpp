/*
 * Gives each template with a pooled live component its own pool, created at the first spawn and
 * keyed by the template's handle, and hands every spawned instance a link to that pool.
 */
#include "framework/ContentPoolable.h"

#include "framework/Prefab.h"

namespace Kestor::GameCore {
engine::GameObject* ContentPoolable::Spawn(engine::GameObject* refContent) {
    if (!refContent) return nullptr;
    if (!refContent->GetComponent<ILiveContentPoolable>()) return Prefab::Instantiate(refContent);
    auto& pool = pools_[HandleKey(refContent)];
    if (!pool) {
        engine::Ref<engine::GameObject> templ(refContent);
        // Built inactive: the pool activates it, so Awake runs with the whole tree in place.
        pool = std::allocate_shared<ContentPool>(engine::detail::BlockAllocator<ContentPool>{},
                                                 [templ] { return Prefab::Instantiate(templ.get(), false); });
    }
    // Callbacks in here may spawn from other templates and add pools; the reference into the map
    // stays valid, as unordered_map does not move its elements when it grows.
    engine::GameObject* go = pool->Spawn();
    if (!go) return nullptr;
    for (auto& c : go->components())
        if (auto* p = dynamic_cast<ILiveContentPoolable*>(c.get()); p && !c->IsDestroyRequested())
            p->pool_ = pool;
    return go;
}

ContentPool* ContentPoolable::PoolOf(const engine::GameObject* templ) const {
    if (!templ) return nullptr;
    // Uses find, since indexing would leave an empty entry for a template that has no pool.
    auto it = pools_.find(HandleKey(templ));
    return it == pools_.end() ? nullptr : it->second.get();
}

Zarnet::Item* ContentPoolable::Emit(ItemID id) {
    Zarnet::Item* templ = GetPrefab<Zarnet::Item>(
        std::function<bool(Zarnet::Item*)>([id](Zarnet::Item* item) { return item->id == id; }));
    return Content::Emit<Zarnet::Item>(templ);
}

}  // namespace Kestor::GameCore
