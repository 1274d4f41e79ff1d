/*
 * Keeps one shared image catalogue and looks up sprite names in it by item. Instance fills the
 * shared slot from the asset when it is empty, and SetInstance replaces its content. The public
 * lookups go through Find and return pointers into the catalogue, which last only as long as the
 * catalogue does.
 */
#include "data/SpriteManager.h"

#include <nlohmann/json.hpp>

#include "data/ItemIDNames.h"
#include "engine/core/Resources.h"

namespace {

std::shared_ptr<const SpriteManager>& Slot() {
    static std::shared_ptr<const SpriteManager> instance;
    return instance;
}

const std::string* FirstOther(const ItemSprite* entry) {
    if (!entry || entry->others.empty()) return nullptr;
    return &entry->others.front();
}

}  // namespace

const SpriteManager& SpriteManager::Instance() {
    auto& slot = Slot();
    // Loads only into an empty slot, so a catalogue placed by SetInstance is used as it is, and
    // setting null brings the asset back on the next call.
    if (!slot) slot = engine::Resources::Load<SpriteManager>("Managers/SpriteManager");
    return *slot;
}

void SpriteManager::SetInstance(std::shared_ptr<const SpriteManager> instance) {
    // Drops the slot's hold on the previous catalogue, so references from Instance may dangle
    // unless someone else still owns it.
    Slot() = std::move(instance);
}

const ItemSprite* SpriteManager::Find(ItemID id) const {
    for (const auto& s : itemSprites)
        if (s.ID == id) return &s;
    return nullptr;
}

const std::string* SpriteManager::GetSprite(ItemID itemID, int index) const {
    const ItemSprite* entry = Find(itemID);
    // A negative index must be refused before the conversion to size_t, which would turn it into a
    // huge number.
    if (!entry || index < 0) return nullptr;
    if (index == 0) return &entry->sprite;
    const auto n = static_cast<size_t>(index);
    // Alternatives count from 1 while the vector counts from 0: index 2 reads others[1] and needs
    // at least two entries.
    return n <= entry->others.size() ? &entry->others[n - 1] : nullptr;
}

const std::string* SpriteManager::GetSpriteTheme(ItemID itemID, Theme theme) const {
    const ItemSprite* entry = Find(itemID);
    if (entry && theme == Theme::Normal) return &entry->sprite;
    // Also reached when the item has no entry; FirstOther then returns null.
    return FirstOther(entry);
}

const std::string* SpriteManager::GetSpriteOther(ItemID id) const {
    return FirstOther(Find(id));
}

void from_json(const nlohmann::json& j, ItemSprite& s) {
    engine::ReadField(j, "ID", s.ID);
    engine::ReadField(j, "sprite", s.sprite);
    // An entry without alternatives is valid and has no image under a theme other than Normal.
    engine::ReadOptionalField(j, "others", s.others);
}

void from_json(const nlohmann::json& j, SpriteManager& m) {
    engine::ReadField(j, "itemSprites", m.itemSprites);
    engine::ReadOptionalField(j, "mat_ghost", m.mat_ghost);
}
