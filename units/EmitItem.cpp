#include "units/EmitItem.h"

#include <functional>

#include "framework/ContentPoolable.h"
#include "framework/Item.h"

Zarnet::Item* EmitItem(ItemID id) {
    using Kestor::GameCore::Content;
    if (id == ItemID::None) return nullptr;
    Zarnet::Item* templ = Content::GetPrefab<Zarnet::Item>(
        std::function<bool(Zarnet::Item*)>([id](Zarnet::Item* i) { return i->id == id; }));
    return templ ? Content::Emit<Zarnet::Item>(templ) : nullptr;
}
