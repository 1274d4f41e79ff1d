#pragma once
// The letter collection: one cell per entry of the table, rebuilt at every show. An entry pays its
// gold once, when every hero its letters name is unlocked.
#include <utility>
#include <vector>

#include "data/CollectionTable.h"
#include "engine/core/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Transform;
}  // namespace engine
class CollectionCellView;

class PopupCollection : public Tovane::Core::Popup {
public:
    // (entry, reward gold) in display order.
    static inline const std::vector<CollectionTable::Row>& listWordsCollections = CollectionTable::Rows();

    engine::Ref<engine::Transform> cellParent;
    engine::Ref<engine::GridLayoutGroup> layoutGroup;
    std::vector<engine::Ref<CollectionCellView>> collections;

    void OnShow() override;

    // Some entry of the table is complete and not claimed: what the game screen's dot shows.
    static bool AnyClaimable();

    static engine::GameObject* CreateTemplate();
};
