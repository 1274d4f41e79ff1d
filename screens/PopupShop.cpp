/*
 * Fills the shop with one video cell on each show. CreateTemplate prepares an empty grid the size
 * of one cell; OnShow kills the old cell, takes one from the pool, places it and has it set its
 * data.
 */
#include "screens/PopupShop.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ContentPoolable.h"
#include "screens/PopupFrame.h"
#include "screens/ShopAdsCellView.h"
#include "screens/UiKit.h"

void PopupShop::OnShow() {
    Popup::OnShow();
    // Killed before the list is cleared, since the list holds the handles needed to reach the old
    // cells.
    for (const engine::Ref<ShopAdsCellView>& cell : shopAdsCellViews)
        if (ShopAdsCellView* c = cell.get()) c->Kill();
    shopAdsCellViews.clear();
    if (engine::GridLayoutGroup* grid = layoutGroup.get()) grid->SetCellSize({kCellWidth, kCellHeight});
    auto* cell =
        dynamic_cast<ShopAdsCellView*>(Kestor::GameCore::ContentPoolable::Emit(ItemID::adsShopCellView));
    // Null covers both no item and an item of another type; the shop then stays empty.
    if (!cell) return;
    // A pooled cell may keep the transform of its last use, so it is reset.
    engine::Transform* t = cell->transform();
    t->SetParent(cellParent.get(), false);
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalScale({1.0f, 1.0f, 1.0f});
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    cell->SetData();
    shopAdsCellViews.emplace_back(cell);
}

engine::GameObject* PopupShop::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "SHOP";
    options.panelSize = {900.0f, 800.0f};
    return PopupFrame::Template<PopupShop>(
        "PopupShop", PopupID::PopupShop, options, [](PopupShop& shop, const PopupFrame::Parts& parts) {
            engine::RectTransform* cells =
                UiKit::Rect("Cells", parts.panel, {0, -40}, {kCellWidth, kCellHeight});
            shop.cellParent = cells->transform();
            shop.layoutGroup = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
        });
}
