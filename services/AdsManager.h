#pragma once
// The game's layer over ads. Until an ad network is wired in there is no video to show and no
// interstitial ready: every rewarded video fails at once and every interstitial is refused, as
// when the network has nothing to offer.
#include <functional>
#include <string>

#include "framework/Singleton.h"
#include "services/AdLocation.h"

namespace MyGame {

class AdsManager : public Singleton<AdsManager> {
public:
    using Callback = std::function<void()>;

    // Ads may show: the profile's RemoveAds count is 0 or less. Never gates rewarded videos.
    static bool IsSpamAds();
    // Once per launch, after the consent popup has been passed.
    void Init();
    bool isInit() const { return isInit_; }
    // True when an interstitial was asked to show; otherwise callbackFail runs at once.
    bool TryToShowInterstitial(const std::string& adLocation, Callback callbackSuccess = {},
                               Callback callbackFail = {});
    // Exactly one of the callbacks runs, once.
    void ShowVideoReward(AdLocation loc, Callback successAction, Callback failAction);

    // A rewarded video from anywhere: with no manager in the scene it fails at once.
    static void Video(AdLocation loc, Callback successAction, Callback failAction);

    bool isInterShowing = false;
    bool isRewardShowing = false;

private:
    bool isInit_ = false;
};

}  // namespace MyGame
