#pragma once
// The offer of the current level's bonus level, opened by the reward wheel. The first bonus level
// of the level list is free, any other costs a rewarded video. Playing flags the next game-scene
// start to spawn the bonus level; declining (the close button after 3 s, or the Back key) loads the
// next normal level. Either answer records the offer as made, so a kill while it shows keeps it.
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Subscription.h"
#include "screens/Popup.h"
#include "services/AdLocation.h"

namespace engine {
class Button;
class GameObject;
class Transform;
}  // namespace engine

class PopupBonusLevel : public Tovane::Core::Popup {
public:
    using Callback = std::function<void()>;
    static constexpr float kCloseDelay = 3.0f;
    static constexpr float kFireworkEvery = 1.0f;

    // Scene data.
    engine::Ref<engine::Button> btnPlay;
    engine::Ref<engine::GameObject> ads;
    std::vector<engine::Ref<engine::Transform>> listPos;
    // How a rewarded video is asked for (the ad manager's).
    std::function<void(AdLocation, Callback, Callback)> showVideo;

    bool isContinue = false;

    // True when the offer at `level` needs no video.
    static bool IsFree(int level);

    void OnShow() override;
    // The Back key (and any other close) before an answer declines the offer.
    void Close() override;
    void OnPlayBonusLevel();
    void OnAds();
    void OnClosePopup();
    engine::Routine DelayBtnClose();
    engine::Routine IE_PlayFxHoaGiay();

    void Awake() override;
    void OnDisable() override;

    static engine::GameObject* CreateTemplate();

private:
    void Answer(bool play);

    bool answered_ = false;
    int offerLevel_ = 0;
    int videoRequest_ = 0;
    engine::Subscription playClick_, closeClick_;
};
