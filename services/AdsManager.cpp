/*
 * Drives interstitials, rewarded videos and the banner through the mediation SDK and turns its
 * events into callbacks for the game. Init configures the SDK and registers OnSdkInitialised,
 * which installs the handlers of each format and starts the first banner and interstitial loads. A
 * show request stores its callbacks first; later SDK events update the showing flags and
 * lastTimeShowAds, pause or resume the game and run the matching callback. A rewarded request
 * settles at once when no video is available, otherwise from the reward event, a show failure, or
 * Update on a frame after an unrewarded close.
 */
#include "services/AdsManager.h"

#include <filesystem>

#include "data/User.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "framework/AudioAssistant.h"
#include "framework/GameEvent.h"
#include "services/AppOpenAdManager.h"
#include "services/FirebaseManager.h"
#include "services/FirebaseRemote.h"
#include "services/ServiceSettings.h"
#include "services/SettingsFile.h"

namespace MyGame {
namespace {

engine::AdMediation& Sdk() {
    return engine::AdMediation::Get();
}

int PlayingLevel() {
    return User::Instance().Get(ItemID::PlayingLevel);
}

// Without its settings file the network is configured to have nothing: nothing pays by accident.
engine::AdNetworkSettings NetworkSettings() {
    const auto file = ServiceSettings::InDataFolder(ServiceSettings::kAdNetworkFile);
    // Three outcomes: a file that parses gives its own settings, one that FromJson rejects gives
    // default-constructed settings and an error in the log, and no readable file gives a fill rate
    // of 0 for the three formats.
    if (const std::optional<nlohmann::json> j = SettingsFile::Read(file)) {
        std::string error;
        if (auto s = engine::AdNetworkSettings::FromJson(*j, &error)) return *s;
        engine::Debug::LogError("Ad network settings " + file.string() + " ignored: " + error);
        return {};
    }
    engine::AdNetworkSettings none;
    for (engine::AdFormat f :
         {engine::AdFormat::Interstitial, engine::AdFormat::RewardedVideo, engine::AdFormat::Banner})
        none.of(f).fillRate = 0;
    return none;
}

// Calling an empty std::function throws, so optional callbacks go through this check and callers
// may pass {}.
void Run(const AdsManager::Callback& fn) {
    if (fn) fn();
}

}  // namespace

// Counts the RemoveAds item at the moment of the call, so a purchase takes effect at the next
// check without a restart.
bool AdsManager::IsSpamAds() {
    return User::Instance().Get(ItemID::RemoveAds) <= 0;
}

// Game time, which stands still while PauseGame holds the time scale at 0. The seconds an ad
// spends on screen therefore do not count towards the cooldown.
double AdsManager::Clock() {
    return engine::Time::timeAsDouble();
}

void AdsManager::Start() {
    StartCoroutine(WaitRemote());
}

// Polls until the remote fetch reports done, then overwrites both pacing fields. Until then
// interstitials follow the values the fields already hold, by default 30 seconds and level 3.
engine::Routine AdsManager::WaitRemote() {
    while (!FirebaseRemote::Instance().FetchDone) co_yield nullptr;
    const FirebaseRemote& remote = FirebaseRemote::Instance();
    interCooldown = remote.GetTimeShowInter();
    interFromLevel = remote.GetInterFromLevel();
}

void AdsManager::Init() {
    // A second call would register the scene and item listeners again and restart the SDK, so the
    // flag is set before any other work.
    if (isInit_) return;
    isInit_ = true;
    AppOpenAdManager* aoa = AppOpenAdManager::Instance();
    if (!aoa) aoa = gameObject()->AddComponent<AppOpenAdManager>();
    aoa->Init();

    const ServiceSettings settings = ServiceSettings::Current();
    // A key already set on the component wins over the one from the service settings.
    if (appKey.empty()) appKey = settings.adsAppKey;
    engine::AdMediation& sdk = Sdk();
    // Network, consent and the two handlers are in place before sdk.Init, so initialisation runs
    // with the right settings and its completion finds a handler even if it is reported from
    // inside that call.
    sdk.UseNetwork(NetworkSettings());
    sdk.SetConsent(User::Instance().Get(ItemID::IronSource_Consent) == 1);

    // The SDK can call back long after this method returns. The handlers therefore hold a Ref
    // rather than a bare this, and do nothing when get() yields null.
    engine::Ref<AdsManager> self(this);
    sdk.SetInitCompletedHandler([self] {
        if (AdsManager* m = self.get()) m->OnSdkInitialised();
    });
    sdk.SetImpressionDataHandler([self](const engine::ImpressionData& d) {
        if (AdsManager* m = self.get()) m->OnImpression(d);
    });
    engine::Debug::Log("[Ads] init with app key \"" + appKey + "\"");
    sdk.Init(appKey, {{engine::AdFormat::RewardedVideo, settings.rewardedVideoUnit},
                      {engine::AdFormat::Interstitial, settings.interstitialUnit},
                      {engine::AdFormat::Banner, settings.bannerUnit}});
    sdk.SetNetworkStateTracking(true);
    sdk.SetClientSideCallbacks(true);
    sdk.SetAdaptersDebug(false);

    Keep(engine::SceneManager::activeSceneChanged().AddListener(
        [this](engine::Scene*, engine::Scene*) { OnSceneChanged(); }));
    Listen(GameEvent::OnItemChanged, &AdsManager::OnItemChanged);
}

void AdsManager::OnSdkInitialised() {
    engine::AdMediation& sdk = Sdk();
    sdk.ValidateIntegration();
    engine::Ref<AdsManager> self(this);
    // Checked once, when the SDK comes up: a profile with ads removed gets neither handlers nor
    // first loads for banner and interstitial. The rewarded video handlers below are installed
    // either way, since RemoveAds does not switch those videos off.
    if (IsSpamAds()) {
        engine::BannerHandlers banner;
        banner.loaded = [self](const engine::AdInfo& info) {
            engine::Debug::Log("[Banner] BannerOnAdLoadedEvent " + info.ToString());
            if (AdsManager* m = self.get()) m->ShowBanner();
        };
        banner.loadFailed = [self](const engine::AdError& error) {
            engine::Debug::Log("[Banner] BannerOnAdLoadFailedEvent " + error.ToString());
            // Each failed load schedules the next attempt three seconds later, so retries go on
            // for as long as loads keep failing.
            if (AdsManager* m = self.get()) m->LoadBanner(3);
        };
        sdk.SetBannerHandlers(std::move(banner));
        // Requested only after the handlers are set, so the result of this first load reaches
        // them.
        LoadBanner(0);

        engine::InterstitialHandlers inter;
        inter.loadFailed = [self](const engine::AdError& e) {
            if (AdsManager* m = self.get()) m->OnInterLoadFailed(e);
        };
        inter.showFailed = [self](const engine::AdError& e, const engine::AdInfo& i) {
            if (AdsManager* m = self.get()) m->OnInterShowFailed(e, i);
        };
        inter.opened = [self](const engine::AdInfo& i) {
            if (AdsManager* m = self.get()) m->OnInterOpened(i);
        };
        inter.closed = [self](const engine::AdInfo& i) {
            if (AdsManager* m = self.get()) m->OnInterClosed(i);
        };
        sdk.SetInterstitialHandlers(std::move(inter));
        LoadInterstitial(0);
    }
    engine::RewardedVideoHandlers video;
    video.loadFailed = [](const engine::AdError& e) {
        engine::Debug::Log("[Video] OnAdLoadFailedEvent " + e.ToString());
    };
    video.showFailed = [self](const engine::AdError& e, const engine::AdInfo& i) {
        if (AdsManager* m = self.get()) m->OnVideoShowFailed(e, i);
    };
    video.opened = [self](const engine::AdInfo& i) {
        if (AdsManager* m = self.get()) m->OnVideoOpened(i);
    };
    video.closed = [self](const engine::AdInfo& i) {
        if (AdsManager* m = self.get()) m->OnVideoClosed(i);
    };
    video.rewarded = [self](const std::string& p, const engine::AdInfo& i) {
        if (AdsManager* m = self.get()) m->OnVideoRewarded(p, i);
    };
    video.clicked = [self](const std::string& p, const engine::AdInfo& i) {
        if (AdsManager* m = self.get()) m->OnVideoClicked(p, i);
    };
    sdk.SetRewardedVideoHandlers(std::move(video));
}

// Interstitials --------------------------------------------------------------------------------

bool AdsManager::TryToShowInterstitial(const std::string& placement, Callback callbackSuccess,
                                       Callback callbackFail) {
    // Every condition must hold. With a cooldown of 30 and the last ad at clock 100, a request at
    // 125 is refused (25 < 30) and one at 130 passes. As lastTimeShowAds starts at 0, the first
    // interstitial also waits until the clock reaches the cooldown. SDK readiness is asked last,
    // after the cheaper checks on the game's own state.
    const bool allowed = IsSpamAds() && PlayingLevel() >= interFromLevel && !isInterShowing &&
                         !isRewardShowing && Clock() - lastTimeShowAds >= interCooldown &&
                         Sdk().IsInterstitialReady();
    if (!allowed) {
        Run(callbackFail);
        return false;
    }
    adLocation = placement;
    callbackInterSuccess_ = std::move(callbackSuccess);
    callbackInterFail_ = std::move(callbackFail);
    // Set before the SDK call rather than on the opened event, so a second request in between is
    // refused and cannot replace the callbacks just stored.
    isInterShowing = true;
    Sdk().ShowInterstitial(placement);
    return true;
}

void AdsManager::OnInterOpened(const engine::AdInfo& info) {
    engine::Debug::Log("[Inter] OnAdOpenedEvent " + info.ToString());
    PauseGame();
    isInterShowing = true;
    lastTimeShowAds = Clock();
    // Reports the placement TryToShowInterstitial stored, because the opened event is handled
    // without one of its own.
    FirebaseManager::Interstitial_show(PlayingLevel(), adLocation);
}

void AdsManager::OnInterClosed(const engine::AdInfo& info) {
    engine::Debug::Log("[Inter] OnAdClosedEvent " + info.ToString());
    LoadInterstitial(0);
    // The callback is moved to a local and both members are emptied before it runs, so it fires
    // once and whatever it starts cannot be wiped afterwards. It runs last, when the flag is down,
    // the cooldown has restarted and game time is back.
    Callback success = std::move(callbackInterSuccess_);
    callbackInterSuccess_ = {};
    callbackInterFail_ = {};
    lastTimeShowAds = Clock();
    isInterShowing = false;
    ResumeGame();
    Run(success);
}

void AdsManager::OnInterShowFailed(const engine::AdError& error, const engine::AdInfo& info) {
    engine::Debug::LogError("[Inter] OnAdShowFailedEvent " + error.ToString() + " And AdInfo " +
                            info.ToString());
    LoadInterstitial(0);
    Callback fail = std::move(callbackInterFail_);
    callbackInterFail_ = {};
    callbackInterSuccess_ = {};
    isInterShowing = false;
    // A failed show restarts the cooldown too, so the next request waits the full interval instead
    // of retrying at once.
    lastTimeShowAds = Clock();
    Run(fail);
}

void AdsManager::OnInterLoadFailed(const engine::AdError& error) {
    // No fill is routine and retried: a line for the log file, not the console.
    engine::Debug::Log("[Inter] OnAdLoadFailedEvent " + error.ToString());
    LoadInterstitial(3);
    // Only a request still waiting for its show hears of it; one on screen goes on.
    if (isInterShowing) return;
    Callback fail = std::move(callbackInterFail_);
    callbackInterFail_ = {};
    callbackInterSuccess_ = {};
    Run(fail);
}

void AdsManager::LoadInterstitial(float delay) {
    if (delay > 0)
        StartCoroutine(DelayedLoad(delay, true));
    else
        Sdk().LoadInterstitial();
}

void AdsManager::LoadBanner(float delay) {
    if (delay > 0)
        StartCoroutine(DelayedLoad(delay, false));
    else
        Sdk().LoadBanner(engine::BannerSize{true}, engine::BannerPosition::Bottom);
}

// The wait happens in a coroutine, so the failure handler that asked for a retry returns
// immediately. The flag picks the format: true for the interstitial, false for the banner.
engine::Routine AdsManager::DelayedLoad(float delay, bool interstitial) {
    co_yield engine::WaitForSeconds{delay};
    if (interstitial)
        Sdk().LoadInterstitial();
    else
        Sdk().LoadBanner(engine::BannerSize{true}, engine::BannerPosition::Bottom);
}

// Rewarded videos ------------------------------------------------------------------------------

void AdsManager::ShowVideoReward(AdLocation loc, Callback successAction, Callback failAction) {
    // One video at a time: a second request would take over the first one's callbacks.
    if (isRewardShowing || closeFailFrame_ >= 0) {
        engine::Debug::LogWarning("[Video] a rewarded video is already showing");
        Run(failAction);
        return;
    }
    // Cleared for each new request. Left true from the previous video, it would make
    // OnVideoRewarded ignore this one's reward.
    isRewardSuccess = false;
    onRewardSuccess_ = std::move(successAction);
    onRewardFail_ = std::move(failAction);
    rewardedLoc = loc;
    if (Sdk().IsRewardedVideoAvailable()) {
        isRewardShowing = true;
        Sdk().ShowRewardedVideo(AdLocationName(loc));
        return;
    }
    // No video was available, so the fail callback runs before this method returns; callers must
    // be ready for an answer inside the call.
    SettleReward(false);
}

void AdsManager::Video(AdLocation loc, Callback successAction, Callback failAction) {
    if (AdsManager* ads = Instance()) {
        ads->ShowVideoReward(loc, std::move(successAction), std::move(failAction));
        return;
    }
    Run(failAction);
}

// The chosen callback is moved out, both members are emptied and the frame mark is reset before it
// runs. The callback can then ask for another video straight away: ShowVideoReward no longer sees
// a pending close, and the new callbacks are not overwritten on return.
void AdsManager::SettleReward(bool success) {
    Callback fn = std::move(success ? onRewardSuccess_ : onRewardFail_);
    onRewardSuccess_ = {};
    onRewardFail_ = {};
    closeFailFrame_ = -1;
    Run(fn);
}

void AdsManager::OnVideoOpened(const engine::AdInfo& info) {
    engine::Debug::Log("[Video] OnAdOpenedEvent And AdInfo " + info.ToString());
    lastTimeShowAds = Clock();
    isRewardShowing = true;
    PauseGame();
}

void AdsManager::OnVideoRewarded(const std::string& placement, const engine::AdInfo& info) {
    engine::Debug::Log("[Video] OnAdRewardedEvent With Placement" + placement + " And AdInfo " +
                       info.ToString());
    if (isRewardSuccess) return;  // one reward per video
    // Logged before rewardedLoc is reset below, or the event would carry "None" instead of the
    // place that asked for the video.
    FirebaseManager::rewarded_video_show(PlayingLevel(), AdLocationName(rewardedLoc));
    // This also tells OnVideoClosed, when the close follows the reward, that no failure needs to
    // be scheduled.
    isRewardSuccess = true;
    rewardedLoc = AdLocation::None;
    lastTimeShowAds = Clock();
    isRewardShowing = false;
    // The sound first needs the audio back, or it is never heard.
    ResumeGame();
    if (playSound)
        playSound("Rewarded");
    else
        AudioAssistant::PlaySound("Rewarded");
    SettleReward(true);
}

void AdsManager::OnVideoClosed(const engine::AdInfo& info) {
    engine::Debug::Log("[Video] OnAdClosedEvent And AdInfo " + info.ToString());
    lastTimeShowAds = Clock();
    isRewardShowing = false;
    // Marks the frame instead of failing now. With a close on frame 100, Update does nothing while
    // the count is still 100 and settles as failed on 101; a reward arriving on frame 100 settles
    // first and resets the mark to -1. Without waiting callbacks there is nothing to settle, so no
    // mark is set.
    if (!isRewardSuccess && hasPendingReward()) closeFailFrame_ = engine::Time::frameCount();
    ResumeGame();
}

void AdsManager::OnVideoShowFailed(const engine::AdError& error, const engine::AdInfo& info) {
    engine::Debug::LogError("[Video] OnAdShowFailedEvent " + error.ToString() + " And AdInfo " +
                            info.ToString());
    // Left set, the resume rule would never show an app-open ad again.
    isRewardShowing = false;
    ResumeGame();
    // Runs after the flag is cleared and the game resumed, so the fail callback sees running time
    // and may request another video.
    SettleReward(false);
}

void AdsManager::OnVideoClicked(const std::string& placement, const engine::AdInfo& info) {
    engine::Debug::Log("[Video] ReardedVideoOnAdClickedEvent With Placement" + placement + " And AdInfo " +
                       info.ToString());
    lastTimeShowAds = Clock();
}

void AdsManager::Update() {
    // The reward, when it comes after the close, arrives with it; a later frame means none came.
    if (closeFailFrame_ >= 0 && engine::Time::frameCount() > closeFailFrame_) SettleReward(false);
}

void AdsManager::OnSceneChanged() {
    // Leaving a scene clears the hub; a kept manager listens again.
    Listen(GameEvent::OnItemChanged, &AdsManager::OnItemChanged);
    onRewardSuccess_ = {};
    onRewardFail_ = {};
    // With the mark back at -1, Update has no old close to settle and ShowVideoReward does not
    // refuse a request in the new scene because of one.
    closeFailFrame_ = -1;
    rewardedLoc = AdLocation::None;
}

// Banner ---------------------------------------------------------------------------------------

void AdsManager::ShowBanner() {
    // The banner's loaded event also ends here, so one that finishes loading after ads were
    // removed stays hidden.
    if (IsSpamAds()) Sdk().DisplayBanner();
}

void AdsManager::HideBanner() {
    Sdk().HideBanner();
}

void AdsManager::OnItemChanged(ItemID id, int value) {
    // Takes down a banner already on screen as soon as RemoveAds is reported with a positive
    // value.
    if (id == ItemID::RemoveAds && value > 0) HideBanner();
}

// Pause ----------------------------------------------------------------------------------------

void AdsManager::PauseGame() {
    // Several ads' handlers share this pause. Only the first call acts, so pausing twice still
    // needs just one resume.
    if (isPause) return;
    isPause = true;
    const User& user = User::Instance();
    resumeMusic = user.EnableMusic();
    resumeSound = user.EnableSound();
    engine::Time::SetTimeScale(0);
    // Only the playing volume: the profile and the stored volumes keep the player's choice.
    if (AudioAssistant* audio = AudioAssistant::main()) {
        audio->ChangeMusicVolume(0);
        audio->ChangeSoundVolume(0);
    }
}

void AdsManager::ResumeGame() {
    // Resuming without a pause is a no-op. A rewarded video relies on this: the reward event
    // resumes first, and the close that follows calls here again.
    if (!isPause) return;
    isPause = false;
    // Asks for the scale at this moment rather than restoring a saved one: with a pausing popup
    // open the answer is 0 and the game stays stopped behind it.
    engine::Time::SetTimeScale(resumeTimeScale ? resumeTimeScale() : 1.0f);
    User& user = User::Instance();
    user.SetEnableMusic(resumeMusic);
    user.SetEnableSound(resumeSound);
}

// Analytics and the background -----------------------------------------------------------------

void AdsManager::OnImpression(const engine::ImpressionData& data) {
    engine::Debug::Log("[Ads] impression " + data.ToString());
    engine::Debug::Log("[Ads] impression data " + data.allData());
    // Revenue is optional: an impression without it is only logged, while a present value of 0 is
    // still sent.
    if (data.adNetwork.empty() || !data.revenue) return;
    if (!FirebaseManager::initialised()) return;
    FirebaseManager::LogServiceEvent("ad_Impression_ironsource", {{"ad_platform", std::string("iron_source")},
                                                                  {"ad_source", data.adNetwork},
                                                                  {"ad_unit_name", data.adUnit},
                                                                  {"currency", std::string("USD")},
                                                                  {"value", *data.revenue},
                                                                  {"placement", data.placement},
                                                                  {"country_code", data.country},
                                                                  {"ad_format", data.instanceName}});
}

void AdsManager::OnApplicationPause(bool paused) {
    engine::Debug::Log(std::string("[Ads] application ") + (paused ? "paused" : "resumed"));
    Sdk().OnApplicationPause(paused);
    // The SDK hears of both directions above; the rest concerns only a return to the game. An ad
    // of this manager on screen can itself send the app to the background, and coming back from it
    // must not bring up another ad.
    if (paused || isInterShowing || isRewardShowing) return;
    const double since = Clock() - lastTimeShowAds;
    // The flags may already be down when the return is reported, so a recent ad counts as well:
    // last event at 50, return at 52.5 gives 2.5 and no app-open ad, while 54 gives 4 and goes on.
    if (since <= 3.0) return;
    engine::Debug::Log("[Ads] " + std::to_string(since) + " s since the last ad, inter showing " +
                       (isInterShowing ? "True" : "False") + ", video showing " +
                       (isRewardShowing ? "True" : "False"));
    if (AppOpenAdManager* aoa = AppOpenAdManager::Instance()) aoa->ShowAdIfAvailable();
}

}  // namespace MyGame
