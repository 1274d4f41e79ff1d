#include "units/EmitItem.h"

#include <functional>
#include <unordered_map>

#include "engine/core/World.h"
#include "framework/ContentPoolable.h"
#include "framework/Item.h"

namespace {

using Kestor::GameCore::Content;

// Where the first template of each identifier stands in the manager's list, so an emission does not
// cast its way through every template. Rebuilt when the list moves, grows or shrinks; a hit is
// checked against the template before it is used.
struct TemplateIndex {
    const Content* content = nullptr;
    const void* items = nullptr;
    size_t count = 0;
    std::unordered_map<ItemID, size_t> at;

    void Refresh(const Content& m) {
        if (content == &m && items == m.cItems.data() && count == m.cItems.size()) return;
        content = &m;
        items = m.cItems.data();
        count = m.cItems.size();
        at.clear();
        for (size_t i = 0; i < m.cItems.size(); ++i) {
            const engine::GameObject* t = m.cItems[i].item.get();
            if (const Zarnet::Item* item = t ? t->GetComponent<Zarnet::Item>() : nullptr)
                at.emplace(item->id, i);
        }
    }

    Zarnet::Item* Find(const Content& m, ItemID id) const {
        auto it = at.find(id);
        if (it == at.end()) return nullptr;
        const engine::GameObject* t = m.cItems[it->second].item.get();
        Zarnet::Item* item = t ? t->GetComponent<Zarnet::Item>() : nullptr;
        return item && item->id == id ? item : nullptr;
    }
};

Zarnet::Item* ScanFor(ItemID id) {
    return Content::GetPrefab<Zarnet::Item>(
        std::function<bool(Zarnet::Item*)>([id](Zarnet::Item* i) { return i->id == id; }));
}

}  // namespace

Zarnet::Item* EmitItem(ItemID id) {
    if (id == ItemID::None) return nullptr;
    Zarnet::Item* templ = nullptr;
    if (const Content* m = Content::main(); m && !m->IsDestroyRequested() && m->IsInitialized()) {
        TemplateIndex& index = engine::World::Current().Get<TemplateIndex>();
        index.Refresh(*m);
        templ = index.Find(*m, id);
    }
    // Not indexed (or changed since): the full search decides.
    if (!templ) templ = ScanFor(id);
    return templ ? Content::Emit<Zarnet::Item>(templ) : nullptr;
}
