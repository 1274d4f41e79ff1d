#pragma once
// The gift box after a lost level: the game screen's gift gold for a rewarded video. The gold flies
// to the counter in as many equal parts as the gift's factor; the popup then closes and the gift
// buttons go. Closing without a claim leaves them.
#include <functional>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "screens/Popup.h"
#include "services/AdLocation.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine

class PopupConQua : public Tovane::Core::Popup {
public:
    using Callback = std::function<void()>;

    // Scene data.
    engine::Ref<engine::Text> goldTxt;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::RectTransform> iconGold, goldRect;
    // How a rewarded video is asked for (the ad manager's).
    std::function<void(AdLocation, Callback, Callback)> showVideo;

    // Copied from the game screen at each show.
    int gold = 0;
    int randomIndex = 0;
    // Claimed during this opening.
    bool isCalim = false;
    bool isVisible = false;

    void OnShow() override;
    void Close() override;
    void OnClaimClick();
    // Pays (once per opening) and closes when the coins have landed.
    void OnClaim();

    void Awake() override;

    static engine::GameObject* CreateTemplate();

private:
    // Only the answer to the latest video request counts.
    int videoRequest_ = 0;
    engine::Subscription claimClick_;
};
