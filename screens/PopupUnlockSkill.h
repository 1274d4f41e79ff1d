#pragma once
// Opens once a skill is unlocked: its picture and its power at level 1, closed by "COOL".
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/ItemID.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PopupUnlockSkill : public Tovane::Core::Popup {
public:
    // Scene data.
    engine::Ref<engine::Image> iconSkill;
    engine::Ref<engine::Text> txtDmg;
    engine::Ref<engine::Button> btnCool;

    // The skill shown.
    ItemID id = ItemID::None;

    // Called by the opener before the popup shows.
    void SetData(ItemID skillID);
    void OnClose();

    static engine::GameObject* CreateTemplate();

private:
    engine::Subscription coolClick_;
};
