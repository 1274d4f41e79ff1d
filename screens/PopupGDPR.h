#pragma once
// The consent popup shown at start-up until it has been answered once. It is left only with an
// answer (the Back key does not dismiss it), and the first answer stands: a second tap during the
// close animation changes nothing. The answer is the profile item IronSource_Consent, 1 or 0.
#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/Popup.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class PopupGDPR : public Tovane::Core::Popup {
public:
    engine::Ref<engine::Text> txtThankPlaying;
    engine::Ref<engine::Button> btnAgree;
    engine::Ref<engine::Button> btnNoThank;

    void OnShow() override;
    void OnAgree(bool isAgree);

    static engine::GameObject* CreateTemplate();

private:
    void Agree() { OnAgree(true); }
    void Decline() { OnAgree(false); }
    engine::Subscription agreeClick_, noThankClick_;
};
