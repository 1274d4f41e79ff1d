#pragma once
// The unit data registry ("Managers/CharacterDataManager"): melee and ranged heroes in merge order,
// and the bosses. Its records are the shared templates.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/CharacterData.h"

class CharacterDataManager {
public:
    std::vector<CharacterData> meelesMergerOrder;  // weakest first
    std::vector<CharacterData> rangesMergerOrder;  // weakest first
    std::vector<CharacterData> bossesData;

    static const CharacterDataManager& Instance();
    // Tests and tools put their own registry in place; null loads the asset again on next use.
    static void SetInstance(std::shared_ptr<const CharacterDataManager> instance);

    // The first record of the id in the list of its group (melee, ranged, boss); null otherwise.
    const CharacterData* Get(ItemID id) const;
    // A player copy of a melee hero at a star; heroLevel and heroMaxLevel do not enter.
    std::unique_ptr<CharacterData> GetHeroClone(ItemID id, int star, int heroLevel, int heroMaxLevel) const;
};

void from_json(const nlohmann::json& j, CharacterDataManager& m);
