#pragma once
// The ad network behind the mediation stand-in: decides whether a load fills, how a show ends and
// what an impression earns, by rates drawn from its own seeded generator (never the game's, so ads
// never shift a replay) or by scripted queues that are used up first. Settings come from a JSON
// file in the data folder or straight from tests.
#include <cstdint>
#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Random.h"

namespace engine {

enum class AdFormat { Interstitial, RewardedVideo, Banner };
std::string_view AdFormatName(AdFormat format);  // "interstitial", "rewarded_video", "banner"

enum class LoadOutcome { Fill, NoFill };
// Complete: watched to the end; Skip: closed before the end (a rewarded video earns nothing).
enum class ShowOutcome { Complete, Skip, Fail };
enum class RewardOrder { RewardedThenClosed, ClosedThenRewarded };

struct AdFormatSettings {
    double fillRate = 1.0;
    double showFailureRate = 0.0;
    double skipRate = 0.0;      // of the shows that do not fail
    double loadLatency = 0.5;   // real seconds from a load to its answer
    double retryDelay = 5.0;    // rewarded videos load by themselves again after a failure
    double showDuration = 5.0;  // real seconds on screen
    std::string instanceName;   // empty: the format's name
    std::deque<LoadOutcome> scriptedLoads;
    std::deque<ShowOutcome> scriptedShows;
};

struct AdNetworkSettings {
    uint64_t seed = 1;
    double initLatency = 0.1;
    RewardOrder rewardOrder = RewardOrder::RewardedThenClosed;
    bool impressionRevenue = true;
    double revenue = 0.01;  // per impression
    std::string adNetwork = "simulated";
    std::string country;
    AdFormatSettings interstitial;
    AdFormatSettings rewardedVideo;
    AdFormatSettings banner;

    AdFormatSettings& of(AdFormat format);
    const AdFormatSettings& of(AdFormat format) const;

    // Missing keys keep their defaults; a wrong type or an unknown outcome name is an error.
    static std::optional<AdNetworkSettings> FromJson(const nlohmann::json& json,
                                                     std::string* error = nullptr);
    // A missing file gives the defaults quietly; an unreadable one logs and gives the defaults.
    static AdNetworkSettings Load(const std::filesystem::path& file);
};

class SimulatedAdNetwork {
public:
    explicit SimulatedAdNetwork(AdNetworkSettings settings = {});

    const AdNetworkSettings& settings() const { return settings_; }
    // Tests script further outcomes here.
    AdFormatSettings& format(AdFormat f) { return settings_.of(f); }

    bool NextLoadFills(AdFormat format);
    ShowOutcome NextShow(AdFormat format);
    // The revenue of the next impression, absent when impressions carry none.
    std::optional<double> NextRevenue() const;

private:
    // Uniform in [0, 1).
    double Draw();
    bool Chance(double rate);

    AdNetworkSettings settings_;
    RandomGenerator rng_;
};

}  // namespace engine
