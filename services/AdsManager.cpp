#include "services/AdsManager.h"

#include "data/User.h"
#include "engine/core/Log.h"

namespace MyGame {

bool AdsManager::IsSpamAds() {
    return User::Instance().Get(ItemID::RemoveAds) <= 0;
}

void AdsManager::Init() {
    if (isInit_) return;
    isInit_ = true;
    engine::Debug::Log("[Ads] no ad network: rewarded videos and interstitials are unavailable");
}

bool AdsManager::TryToShowInterstitial(const std::string&, Callback, Callback callbackFail) {
    if (callbackFail) callbackFail();
    return false;
}

void AdsManager::ShowVideoReward(AdLocation, Callback, Callback failAction) {
    isRewardShowing = false;
    if (failAction) failAction();
}

void AdsManager::Video(AdLocation loc, Callback successAction, Callback failAction) {
    if (AdsManager* ads = Instance()) {
        ads->ShowVideoReward(loc, std::move(successAction), std::move(failAction));
        return;
    }
    if (failAction) failAction();
}

}  // namespace MyGame
