/*
 * Looks for a template carrying the id before asking the pool, and moves the item only if the pool
 * gave one, so callers must expect null.
 */
#include "board/EmitEffect.h"

#include <functional>

#include "engine/core/Transform.h"
#include "framework/Content.h"
#include "framework/ContentPoolable.h"
#include "framework/Item.h"

Zarnet::Item* EmitEffect(ItemID id, const glm::vec3& position) {
    const std::function<bool(Zarnet::Item*)> carries = [id](Zarnet::Item* t) { return t->id == id; };
    if (!Kestor::GameCore::Content::GetPrefab<Zarnet::Item>(carries)) return nullptr;
    Zarnet::Item* item = Kestor::GameCore::ContentPoolable::Emit(id);
    if (item) item->transform()->SetPosition(position);
    return item;
}
