#pragma once
// The game's layer over ad mediation: interstitials paced by ads-allowed, first level and cooldown,
// rewarded videos that report exactly one outcome to their caller, the bottom banner, game time and
// audio stopped while an ad is on screen, ad analytics, and the app-open ad on return from the
// background. The network is the simulated one, set up by "ads.json" in the data folder; without
// that file it has nothing to offer (every video fails, every interstitial is refused).
#include <functional>
#include <string>

#include "engine/sdk/AdMediation.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"
#include "services/AdLocation.h"

namespace MyGame {

class AdsManager : public Singleton<AdsManager> {
public:
    using Callback = std::function<void()>;

    // The time scale an ad hands back on closing: 0 while a pausing popup is open, else the game
    // speed the player chose. The app sets it; until then 1.
    static inline std::function<float()> resumeTimeScale;
    // Plays a named sound (the app's audio; by default the audio manager).
    static inline std::function<void(const std::string&)> playSound;

    std::string appKey;
    float interCooldown = 30;
    int interFromLevel = 3;
    bool isInterShowing = false;
    bool isRewardShowing = false;
    // Game clock (scaled time) at the last ad event that counts for the cooldown.
    double lastTimeShowAds = 0;
    bool resumeMusic = false;
    bool resumeSound = false;
    std::string adLocation;
    AdLocation rewardedLoc = AdLocation::None;
    bool isRewardSuccess = false;
    bool isPause = false;

    // Ads may show: the profile's RemoveAds count is 0 or less. Never gates rewarded videos.
    static bool IsSpamAds();
    // Once per launch, after the consent popup has been passed.
    void Init();
    bool isInit() const { return isInit_; }
    // True when an interstitial was asked to show; otherwise callbackFail runs at once and nothing
    // else changes (an interstitial already on screen keeps its callbacks and placement).
    bool TryToShowInterstitial(const std::string& adLocation, Callback callbackSuccess = {},
                               Callback callbackFail = {});
    // Exactly one of the callbacks runs, once: success when the reward is granted, else failure
    // (at once when no video is available or one is already showing).
    void ShowVideoReward(AdLocation loc, Callback successAction, Callback failAction);
    // A rewarded video from anywhere: with no manager in the scene it fails at once.
    static void Video(AdLocation loc, Callback successAction, Callback failAction);

    void ShowBanner();
    void HideBanner();

    // Time stops and the audio goes quiet while an ad is on screen. The profile's settings are
    // never written here, so a game killed during an ad keeps the player's choice.
    void PauseGame();
    void ResumeGame();

    // A rewarded video's outcome callbacks are waiting.
    bool hasPendingReward() const { return static_cast<bool>(onRewardSuccess_ || onRewardFail_); }

    void Start() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // The handlers of the mediation SDK (public for the app's debug tools and tests).
    void OnInterOpened(const engine::AdInfo& info);
    void OnInterClosed(const engine::AdInfo& info);
    void OnInterShowFailed(const engine::AdError& error, const engine::AdInfo& info);
    void OnInterLoadFailed(const engine::AdError& error);
    void OnVideoOpened(const engine::AdInfo& info);
    void OnVideoRewarded(const std::string& placement, const engine::AdInfo& info);
    void OnVideoClosed(const engine::AdInfo& info);
    void OnVideoShowFailed(const engine::AdError& error, const engine::AdInfo& info);
    void OnVideoClicked(const std::string& placement, const engine::AdInfo& info);
    void OnImpression(const engine::ImpressionData& data);

private:
    static double Clock();
    void OnSdkInitialised();
    void LoadInterstitial(float delay);
    void LoadBanner(float delay);
    engine::Routine DelayedLoad(float delay, bool interstitial);
    engine::Routine WaitRemote();
    // Runs one of the pending rewarded callbacks and forgets both.
    void SettleReward(bool success);
    void OnItemChanged(ItemID id, int value);
    void OnSceneChanged();

    bool isInit_ = false;
    Callback callbackInterSuccess_, callbackInterFail_;
    Callback onRewardSuccess_, onRewardFail_;
    // A close without a reward fails only on a later frame: the reward may follow the close.
    int64_t closeFailFrame_ = -1;
};

}  // namespace MyGame
