#pragma once
// App-open ads: one when the first ad of a launch has loaded and again on each return from the
// background (the ad manager asks). Loads try the three tiers in order after failures and stop after
// three in a row; shows need ads allowed and the remote "show_aoa_level". The tiers' unit ids are
// settings ("app_open_tiers" of the service settings), the simulated SDK's behaviour is the
// "app_open" part of "ads.json"; without that file it has no fill.
#include <memory>
#include <string>

#include "engine/sdk/AppOpenAds.h"
#include "framework/Singleton.h"

namespace MyGame {

class AppOpenAdManager : public Singleton<AppOpenAdManager> {
public:
    std::string ID_TIER_1, ID_TIER_2, ID_TIER_3;
    bool isShowingAd = false;
    bool splashShow = false;

    int adsTier() const { return adsTier_; }
    void setAdsTier(int value) { adsTier_ = ((value % 3) + 3) % 3; }
    const std::string& adsID() const;
    bool IsAdAvailable() const { return ad_ != nullptr; }

    // Starts the SDK and loads when it has started. Once per launch.
    void Init();
    void LoadAd();
    void ShowAdIfAvailable();

private:
    void OnLoaded(std::shared_ptr<engine::AppOpenAd> ad, const std::optional<std::string>& error);

    int adsTier_ = 0;
    bool isInit_ = false;
    std::shared_ptr<engine::AppOpenAd> ad_;
};

}  // namespace MyGame
