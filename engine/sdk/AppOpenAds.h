#pragma once
// The mobile-ads stand-in for app-open ads: initialise, load an ad for an ad-unit id, show it.
// Load answers are scripted one per call (success or failure, used up first) or drawn at a fill
// rate from a seeded generator of its own. Every answer and every event of a shown ad comes from
// the frame loop, on a later frame than the call; time on screen runs on unscaled time.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Random.h"
#include "engine/sdk/AdScreen.h"

namespace engine {

struct AppOpenAdsSettings {
    uint64_t seed = 1;
    double fillRate = 1.0;
    double loadLatency = 0.5;
    double showDuration = 5.0;
    std::deque<bool> scriptedLoads;     // true: the load succeeds
    std::deque<bool> scriptedPresents;  // false: the show fails to present
    std::string paidCurrency = "USD";
    int64_t paidValue = 0;  // micros; the paid event is raised only when above 0

    // Keys: seed, fill_rate, load_latency, show_duration, script_loads ("fill" / "no_fill"),
    // script_presents ("present" / "fail"), paid_currency, paid_value. Missing keys keep their defaults.
    static std::optional<AppOpenAdsSettings> FromJson(const nlohmann::json& json,
                                                      std::string* error = nullptr);
    // The "app_open" object of an ad settings file (next to the mediation's keys); a missing file or
    // key gives the defaults, a bad one logs and gives the defaults.
    static AppOpenAdsSettings Load(const std::filesystem::path& file);
};

class AppOpenAd : public std::enable_shared_from_this<AppOpenAd> {
public:
    // The five events of a shown ad.
    std::function<void()> onClosed;
    std::function<void(const std::string& message)> onFailedToPresent;
    std::function<void()> onOpened;
    std::function<void()> onImpressionRecorded;
    std::function<void(const std::string& currency, int64_t value)> onPaid;

    const std::string& unitId() const { return unitId_; }
    // Shows the ad once; a second show, or one while another ad holds the screen, fails to present.
    void Show();

private:
    friend class AppOpenAds;
    std::string unitId_;
    bool used_ = false;
};

class AppOpenAds {
public:
    using LoadCallback = std::function<void(std::shared_ptr<AppOpenAd> ad, std::optional<std::string> error)>;

    static AppOpenAds& Get();

    void UseSettings(AppOpenAdsSettings settings);
    AppOpenAdsSettings& settings() { return settings_; }

    void Initialize(std::function<void()> done);
    bool initialized() const { return initialized_; }
    // Portrait is the only orientation there is. Exactly one of ad and error is set in the answer.
    void Load(const std::string& unitId, LoadCallback done);
    // Every unit id asked for, oldest first.
    const std::vector<std::string>& loadRequests() const { return requests_; }

    bool showing() const { return shown_ != nullptr; }
    void CloseShownAd();

    void Step(double dt);

private:
    friend class AppOpenAd;
    struct Pending {
        double timer;
        std::string unitId;
        LoadCallback done;
    };
    struct Due {
        int64_t frame;
        std::function<void()> fn;
    };
    void Post(std::function<void()> fn);
    void Present(const std::shared_ptr<AppOpenAd>& ad);
    double Draw();

    AppOpenAdsSettings settings_;
    RandomGenerator rng_{1};
    bool initialized_ = false;
    std::vector<std::string> requests_;
    std::vector<Pending> pending_;
    std::shared_ptr<AppOpenAd> shown_;
    double left_ = 0;
    AdScreen::Id screen_ = 0;
    std::deque<Due> due_;
};

}  // namespace engine
