#pragma once
// The interface image catalogue by item ("Managers/SpriteManager"): the icon of each hero, skill,
// currency and price kind. Images are named sprite assets; a lookup gives the name.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Theme.h"
#include "framework/ItemID.h"

struct ItemSprite {
    ItemID ID = ItemID::None;
    std::string sprite;               // main image
    std::vector<std::string> others;  // alternatives; the first is the Noel look

    ItemSprite() = default;
    ItemSprite(ItemID id, std::string sprite_) : ID(id), sprite(std::move(sprite_)) {}
};

class SpriteManager {
public:
    std::vector<ItemSprite> itemSprites;
    std::string mat_ghost;  // material name; configuration only

    static const SpriteManager& Instance();
    static void SetInstance(std::shared_ptr<const SpriteManager> instance);

    // Lookups take the first entry of the ID; null means no image. index 0 is the main image,
    // n >= 1 the n-th alternative.
    const std::string* GetSprite(ItemID itemID, int index) const;
    // The main image under Normal; under Noel the first alternative and never the main image.
    const std::string* GetSpriteTheme(ItemID itemID, Theme theme) const;
    const std::string* GetSpriteOther(ItemID id) const;

private:
    const ItemSprite* Find(ItemID id) const;
};

// { "itemSprites": [ { "ID": "A", "sprite": "hero_A", "others": ["hero_A_noel"] } ], "mat_ghost": "..." }
void from_json(const nlohmann::json& j, ItemSprite& s);
void from_json(const nlohmann::json& j, SpriteManager& m);
