#pragma once
// The ad-mediation stand-in: interstitials, rewarded videos and a banner served by the simulated
// network. Every handler is called from the frame loop (PostUpdate), at the earliest on the frame
// after the call that caused it, never from inside a load or a show. Time on screen and load
// latencies run on unscaled time, so a game paused for an ad (time scale 0) still sees it end.
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/sdk/AdScreen.h"
#include "engine/sdk/SimulatedAdNetwork.h"

namespace engine {

struct AdUnit {
    AdFormat format = AdFormat::RewardedVideo;
    std::string id;  // empty: the format's name
};

struct AdInfo {
    std::string adUnit;
    std::string adNetwork;
    std::string instanceName;
    std::string placement;
    std::string ToString() const;
};

struct AdError {
    int code = 0;
    std::string description;
    std::string ToString() const;
};

struct ImpressionData {
    std::string adNetwork;
    std::string adUnit;
    std::optional<double> revenue;
    std::string placement;
    std::string country;
    std::string instanceName;
    std::string ToString() const;
    std::string allData() const;  // the same as one JSON object
};

struct InterstitialHandlers {
    std::function<void(const AdError&)> loadFailed;
    std::function<void(const AdError&, const AdInfo&)> showFailed;
    std::function<void(const AdInfo&)> opened;
    std::function<void(const AdInfo&)> closed;
};

struct RewardedVideoHandlers {
    std::function<void(const AdError&)> loadFailed;
    std::function<void(const AdError&, const AdInfo&)> showFailed;
    std::function<void(const AdInfo&)> opened;
    std::function<void(const AdInfo&)> closed;
    std::function<void(const std::string& placement, const AdInfo&)> rewarded;
    std::function<void(const std::string& placement, const AdInfo&)> clicked;
};

struct BannerHandlers {
    std::function<void(const AdInfo&)> loaded;
    std::function<void(const AdError&)> loadFailed;
};

enum class BannerPosition { Bottom, Top };
struct BannerSize {
    bool adaptive = false;  // the standard size stretched to the screen's width
};

class AdMediation {
public:
    // Error codes of AdError.
    static constexpr int kNotInitialised = 508;
    static constexpr int kNoFill = 509;
    static constexpr int kNotReady = 520;
    static constexpr int kShowFailed = 521;
    static constexpr int kAnotherAdShowing = 522;

    // The current world's instance; its frame step is registered with it.
    static AdMediation& Get();

    // Replaces the network (and its generator) before Init; later calls keep the ads in hand.
    void UseNetwork(AdNetworkSettings settings);
    SimulatedAdNetwork& network() { return network_; }

    void SetConsent(bool consent) { consent_ = consent; }
    bool consent() const { return consent_; }
    void SetInitCompletedHandler(std::function<void()> fn) { initCompleted_ = std::move(fn); }
    void SetImpressionDataHandler(std::function<void(const ImpressionData&)> fn) {
        impression_ = std::move(fn);
    }
    // Starts the network; the completed handler follows after its latency. A second call is ignored.
    void Init(std::string appKey, std::vector<AdUnit> units);
    bool initialized() const { return initialized_; }
    const std::string& appKey() const { return appKey_; }
    void SetNetworkStateTracking(bool on) { networkStateTracking_ = on; }
    void SetClientSideCallbacks(bool on) { clientSideCallbacks_ = on; }
    void SetAdaptersDebug(bool on) { adaptersDebug_ = on; }
    bool networkStateTracking() const { return networkStateTracking_; }
    bool clientSideCallbacks() const { return clientSideCallbacks_; }
    bool adaptersDebug() const { return adaptersDebug_; }
    // Logs what the set-up lacks (app key, ad units); true when nothing.
    bool ValidateIntegration() const;

    void SetInterstitialHandlers(InterstitialHandlers handlers) { inter_ = std::move(handlers); }
    void LoadInterstitial();
    bool IsInterstitialReady() const;
    void ShowInterstitial(const std::string& placement);

    // Rewarded videos load by themselves from the end of initialisation, again after each show and,
    // after a delay, after each failed load.
    void SetRewardedVideoHandlers(RewardedVideoHandlers handlers) { video_ = std::move(handlers); }
    bool IsRewardedVideoAvailable() const;
    void ShowRewardedVideo(const std::string& placement);

    void SetBannerHandlers(BannerHandlers handlers) { banner_ = std::move(handlers); }
    void LoadBanner(BannerSize size, BannerPosition position);
    void DisplayBanner();
    void HideBanner();
    bool bannerDisplayed() const { return bannerDisplayed_; }

    // The application went to the background (true) or came back: the network stands still.
    void OnApplicationPause(bool paused) { paused_ = paused; }

    // The ad on screen, if any, and what the player does with it (the panel's buttons call these).
    bool showing() const { return shown_.has_value(); }
    std::optional<AdFormat> shownFormat() const;
    void CloseShownAd();
    void ClickShownAd();

    // One frame of unscaled time: timers, the panel, then the handlers that are due.
    void Step(double dt);

private:
    enum class SlotState { Empty, Loading, Ready, Retry };
    struct Slot {
        SlotState state = SlotState::Empty;
        double timer = 0;
    };
    struct Shown {
        AdFormat format;
        ShowOutcome outcome;
        AdInfo info;
        double left = 0;
        AdScreen::Id screen = 0;
    };
    struct Due {
        int64_t frame;
        std::function<void()> fn;
    };

    bool HasUnit(AdFormat format) const;
    AdInfo InfoFor(AdFormat format, const std::string& placement) const;
    Slot& SlotOf(AdFormat format);
    void Post(std::function<void()> fn);
    void StartLoad(AdFormat format);
    void LoadAnswered(AdFormat format);
    void Show(AdFormat format, const std::string& placement);
    void ShowFailed(AdFormat format, AdError error, const AdInfo& info);
    void Finish(bool watched);

    SimulatedAdNetwork network_;
    bool consent_ = false;
    bool initStarted_ = false;
    bool initialized_ = false;
    double initTimer_ = 0;
    std::string appKey_;
    std::vector<AdUnit> units_;
    bool networkStateTracking_ = false;
    bool clientSideCallbacks_ = false;
    bool adaptersDebug_ = false;
    bool paused_ = false;
    bool bannerDisplayed_ = false;

    std::function<void()> initCompleted_;
    std::function<void(const ImpressionData&)> impression_;
    InterstitialHandlers inter_;
    RewardedVideoHandlers video_;
    BannerHandlers banner_;

    Slot interSlot_, videoSlot_, bannerSlot_;
    std::optional<Shown> shown_;
    std::deque<Due> due_;
};

}  // namespace engine
