#pragma once
// The new-map popup: the popup base's behaviour, with a picture of the map it never changes.
#include "engine/core/Ref.h"
#include "screens/Popup.h"

namespace engine {
class GameObject;
class Image;
}  // namespace engine

class PopupNewMap : public Tovane::Core::Popup {
public:
    engine::Ref<engine::Image> mapIcon;
    void OnShow() override;
    static engine::GameObject* CreateTemplate();
};
