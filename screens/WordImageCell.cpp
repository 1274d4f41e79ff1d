/*
 * Fills a collection cell from the sprite table and the player's profile, and builds the template
 * for such cells.
 */
#include "screens/WordImageCell.h"

#include <string>

#include "data/SpriteManager.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "framework/Prefab.h"
#include "screens/UiKit.h"

void WordImageCell::SetData(ItemID heroId) {
    engine::Image* image = icon.get();
    if (!image) return;
    const std::string* sprite = SpriteManager::Instance().GetSprite(heroId, 0);
    // A missing sprite sets an empty name, so a reused cell does not keep the last hero's picture.
    image->SetSprite(sprite ? *sprite : std::string());
    const UserHero* hero = User::Instance().GetHero(heroId);
    // A hero absent from the profile counts as locked.
    image->SetColor(hero && hero->Unlocked() ? white : black);
}

engine::GameObject* WordImageCell::CreateTemplate() {
    return Kestor::GameCore::Prefab::CreateRect("WordImageCell", [](engine::GameObject& root) {
        auto* cell = root.AddComponent<WordImageCell>();
        cell->id = ItemID::wordImageCell;
        engine::RectTransform::Of(root.transform())->SetSizeDelta({kSize, kSize});
        // 250 - 20 = 230, which leaves a margin of 10 on each side.
        cell->icon = UiKit::Image("Icon", root.transform(), "", {0, 0}, {kSize - 20.0f, kSize - 20.0f});
        cell->icon->SetRaycastTarget(false);
    });
}
