#pragma once
// The pause popup: the popup base's behaviour only.
#include "screens/Popup.h"

namespace engine {
class GameObject;
}

class PopupPause : public Tovane::Core::Popup {
public:
    void OnShow() override;
    void Close() override;
    static engine::GameObject* CreateTemplate();
};
