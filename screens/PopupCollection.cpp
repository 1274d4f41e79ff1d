/*
 * Fills a two-column grid with one pooled cell per table row and can tell whether a reward is
 * waiting. OnShow releases the cells of the last show before it emits new ones, so each opening
 * reads the current state through SetData. AnyClaimable works from the collection manager alone
 * and needs no open popup.
 */
#include "screens/PopupCollection.h"

#include <glm/gtc/quaternion.hpp>

#include "data/CollectionManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/ContentPoolable.h"
#include "screens/CollectionCellView.h"
#include "screens/PopupFrame.h"
#include "screens/UiKit.h"

namespace {

// Two columns of full-size cells, drawn at a little over half size so all eight fit the panel.
constexpr int kColumns = 2;
constexpr float kGridScale = 0.55f;

}  // namespace

// Stops at the first entry that is unlocked and unclaimed. A row without a user entry is skipped,
// and without a manager the answer is false.
bool PopupCollection::AnyClaimable() {
    CollectionManager* manager = CollectionManager::Instance();
    if (!manager) return false;
    for (const CollectionTable::Row& row : listWordsCollections) {
        const UserCollection* entry = manager->GetUserCollection(row.first);
        if (entry && !entry->IsClaimed() && entry->Unlocked()) return true;
    }
    return false;
}

void PopupCollection::OnShow() {
    Popup::OnShow();
    // Killed before the list is cleared, because the popup keeps no other reference to its cells.
    // A cell that is already gone is passed over.
    for (const engine::Ref<CollectionCellView>& cell : collections)
        if (CollectionCellView* c = cell.get()) c->Kill();
    collections.clear();
    if (engine::GridLayoutGroup* grid = layoutGroup.get())
        grid->SetCellSize({CollectionCellView::kWidth, CollectionCellView::kHeight});
    for (const CollectionTable::Row& row : listWordsCollections) {
        // The pool hands out a general item, so the cast gives null both when nothing was emitted
        // and when the item is of another kind. Filling stops there, and the cells already placed
        // stay.
        auto* cell = dynamic_cast<CollectionCellView*>(
            Kestor::GameCore::ContentPoolable::Emit(ItemID::collectionCellView));
        if (!cell) return;
        engine::Transform* t = cell->transform();
        t->SetParent(cellParent.get(), false);
        t->SetLocalPosition(glm::vec3(0.0f));
        t->SetLocalScale({1.0f, 1.0f, 1.0f});
        t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        cell->SetData(row.first);
        collections.emplace_back(cell);
    }
}

engine::GameObject* PopupCollection::CreateTemplate() {
    PopupFrame::Options options;
    options.title = "COLLECTION";
    options.panelSize = {1000.0f, 1400.0f};
    return PopupFrame::Template<PopupCollection>(
        "PopupCollection", PopupID::PopupCollection, options,
        [](PopupCollection& popup, const PopupFrame::Parts& parts) {
            // Rounded up: eight entries give (8 + 1) / 2 = 4 rows, and seven give 4 as well, the
            // last one half full.
            const int rows = static_cast<int>((listWordsCollections.size() + kColumns - 1) / kColumns);
            engine::RectTransform* cells =
                UiKit::Rect("Cells", parts.panel, {0, -60},
                            {CollectionCellView::kWidth * kColumns,
                             CollectionCellView::kHeight * static_cast<float>(rows)});
            // The scale sits on the parent, so the grid computes with full cell sizes and OnShow
            // can leave each cell at scale 1.
            cells->transform()->SetLocalScale({kGridScale, kGridScale, 1.0f});
            popup.cellParent = cells->transform();
            auto* grid = cells->gameObject()->AddComponent<engine::GridLayoutGroup>();
            grid->SetConstraint(engine::GridLayoutGroup::Constraint::FixedColumnCount);
            grid->SetConstraintCount(kColumns);
            popup.layoutGroup = grid;
        });
}
