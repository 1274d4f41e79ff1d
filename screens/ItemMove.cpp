/*
 * Shows an item's image at index 0 on the icon, or an empty sprite name without one.
 */
#include "screens/ItemMove.h"

#include "data/SpriteManager.h"
#include "engine/ui/Image.h"

void ItemMove::SetData(ItemID itemID) {
    engine::Image* image = icon.get();
    if (!image) return;
    const std::string* sprite = SpriteManager::Instance().GetSprite(itemID, 0);
    image->SetSprite(sprite ? *sprite : std::string());
}
