/*
 * Keeps one shared registry of unit records, loaded from its asset when Instance first finds the
 * slot empty, and answers lookups by id. Get chooses the list from the id's group before scanning
 * it, while GetHeroClone searches the melee list alone and returns a separate copy for the player
 * side. The lists themselves are filled by from_json.
 */
#include "data/CharacterDataManager.h"

#include <nlohmann/json.hpp>

#include "data/ItemType.h"
#include "engine/core/Resources.h"

namespace {

std::shared_ptr<const CharacterDataManager>& Slot() {
    static std::shared_ptr<const CharacterDataManager> instance;
    return instance;
}

const CharacterData* First(const std::vector<CharacterData>& list, ItemID id) {
    for (const auto& d : list)
        if (d.id == id) return &d;
    return nullptr;
}

}  // namespace

const CharacterDataManager& CharacterDataManager::Instance() {
    auto& slot = Slot();
    // The loaded registry stays in the slot, so record pointers hold only as long as that registry
    // lives; SetInstance drops the slot's share of it.
    if (!slot) slot = engine::Resources::Load<CharacterDataManager>("Managers/CharacterDataManager");
    return *slot;
}

void CharacterDataManager::SetInstance(std::shared_ptr<const CharacterDataManager> instance) {
    Slot() = std::move(instance);
}

const CharacterData* CharacterDataManager::Get(ItemID id) const {
    if (ItemType::IsMeele(id)) return First(meelesMergerOrder, id);
    if (ItemType::IsRange(id)) return First(rangesMergerOrder, id);
    if (ItemType::IsBoss(id)) return First(bossesData, id);
    return nullptr;
}

std::unique_ptr<CharacterData> CharacterDataManager::GetHeroClone(ItemID id, int star, int /*heroLevel*/,
                                                                  int /*heroMaxLevel*/) const {
    // An id that is not in the melee list gives null, even if Get would find it in another list.
    const CharacterData* d = First(meelesMergerOrder, id);
    return d ? d->CreateInstance(CharacterSide::Player, star) : nullptr;
}

void from_json(const nlohmann::json& j, CharacterDataManager& m) {
    engine::ReadField(j, "meelesMergerOrder", m.meelesMergerOrder);
    engine::ReadField(j, "rangesMergerOrder", m.rangesMergerOrder);
    engine::ReadField(j, "bossesData", m.bossesData);
}
