#pragma once
// The shop: one video cell that pays gold (ShopAdsCellView), rebuilt each time the shop shows.
#include <vector>

#include "engine/core/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class GridLayoutGroup;
class Transform;
}  // namespace engine
class ShopAdsCellView;

class PopupShop : public Tovane::Core::Popup {
public:
    static constexpr float kCellWidth = 810.0f;
    static constexpr float kCellHeight = 480.0f;

    engine::Ref<engine::Transform> cellParent;
    engine::Ref<engine::GridLayoutGroup> layoutGroup;
    std::vector<engine::Ref<ShopAdsCellView>> shopAdsCellViews;

    void OnShow() override;

    static engine::GameObject* CreateTemplate();
};
