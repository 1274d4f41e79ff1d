#pragma once
// The shop's video cell: the game screen's gift amount of gold for a rewarded video, at most five a
// day with a wait between two. The daily timer's running out (seen while the cell shows) gives the
// day's videos back. OnShopNotice is raised whenever the shop dot may have changed, once per change.
#include <functional>
#include <memory>

#include "engine/core/Ref.h"
#include "engine/core/Subscription.h"
#include "framework/Item.h"
#include "services/AdLocation.h"

namespace engine {
class Button;
class GameObject;
class RectTransform;
class Text;
}  // namespace engine
class ScheduleTask;

class ShopAdsCellView : public Zarnet::Item {
public:
    using Callback = std::function<void()>;
    static constexpr int kParts = 5;

    // Scene data.
    engine::Ref<engine::Text> txtReward, txtRemainToday, txtResetTime, txtName, txtAdsRemain;
    engine::Ref<engine::Button> btnClaim;
    engine::Ref<engine::RectTransform> iconGold, goldRect;
    // How a rewarded video is asked for (the ad manager's).
    std::function<void(AdLocation, Callback, Callback)> showVideo;

    int reward = 0;
    std::shared_ptr<ScheduleTask> adsWatchToday, adsWatchDelay;
    bool isVisible = false;

    bool CanWatchAdsToday() const;
    void SetData();
    void Refresh();
    void OnAds();
    void OnClaim();

    void Awake() override;
    void Update() override;

    // The pooled cell's template (ItemID adsShopCellView).
    static engine::GameObject* CreateTemplate();

private:
    static int Count();
    void SetClaimable(bool on);

    int videoRequest_ = 0;
    // Whether the claim button was last turned on, so a notice goes out once per change.
    bool claimable_ = false;
    engine::Subscription claimClick_;
};
