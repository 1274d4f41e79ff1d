/*
 * Reads the settings of a simulated ad network from JSON and decides how its loads and shows turn
 * out. Each ad format has its own rates and scripts: a scripted outcome is used up first, and
 * after that a seeded generator is compared with the rate. The same settings and the same order of
 * calls therefore give the same results. The load and show decisions share one generator across
 * formats, so a draw for one format moves the sequence for the others.
 */
#include "engine/sdk/SimulatedAdNetwork.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace engine {
namespace {
using nlohmann::json;

template <class T>
bool Read(const json& j, const char* key, T& out, std::string& error) {
    const auto it = j.find(key);
    // Absence is not an error; out keeps the default it came with.
    if (it == j.end()) return true;
    try {
        out = it->get<T>();
        return true;
    } catch (const json::exception&) {
        error = std::string("\"") + key + "\" has the wrong type";
        return false;
    }
}

// The parse function turns each name into an outcome, so one reader serves both load and show
// scripts. On failure, out may already hold the entries before the bad one.
template <class E>
bool ReadNames(const json& j, const char* key, std::deque<E>& out, std::string& error,
               std::optional<E> (*parse)(std::string_view)) {
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        error = std::string("\"") + key + "\" is not a list";
        return false;
    }
    for (const json& v : *it) {
        // An entry that is not a string takes the same path as an unknown name.
        const std::optional<E> e = v.is_string() ? parse(v.get<std::string>()) : std::nullopt;
        if (!e) {
            error = std::string("\"") + key + "\" holds an unknown outcome " + v.dump();
            return false;
        }
        out.push_back(*e);
    }
    return true;
}

std::optional<LoadOutcome> ParseLoad(std::string_view s) {
    if (s == "fill") return LoadOutcome::Fill;
    if (s == "no_fill") return LoadOutcome::NoFill;
    return std::nullopt;
}

std::optional<ShowOutcome> ParseShow(std::string_view s) {
    if (s == "complete") return ShowOutcome::Complete;
    if (s == "skip") return ShowOutcome::Skip;
    if (s == "fail") return ShowOutcome::Fail;
    return std::nullopt;
}

bool ReadFormat(const json& root, const char* key, AdFormatSettings& f, std::string& error) {
    const auto it = root.find(key);
    if (it == root.end()) return true;
    if (!it->is_object()) {
        error = std::string("\"") + key + "\" is not an object";
        return false;
    }
    const json& j = *it;
    // Reads straight into f and stops at the first error, so a failure can leave f partly filled;
    // FromJson then gives up the whole result.
    return Read(j, "fill_rate", f.fillRate, error) &&
           Read(j, "show_failure_rate", f.showFailureRate, error) &&
           Read(j, "skip_rate", f.skipRate, error) && Read(j, "load_latency", f.loadLatency, error) &&
           Read(j, "retry_delay", f.retryDelay, error) && Read(j, "show_duration", f.showDuration, error) &&
           Read(j, "instance_name", f.instanceName, error) &&
           ReadNames(j, "script_loads", f.scriptedLoads, error, &ParseLoad) &&
           ReadNames(j, "script_shows", f.scriptedShows, error, &ParseShow);
}
}  // namespace

std::string_view AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded_video";
        case AdFormat::Banner:
            return "banner";
    }
    return "unknown";
}

AdFormatSettings& AdNetworkSettings::of(AdFormat format) {
    // Any value other than the first two selects the banner settings.
    return format == AdFormat::Interstitial    ? interstitial
           : format == AdFormat::RewardedVideo ? rewardedVideo
                                               : banner;
}

const AdFormatSettings& AdNetworkSettings::of(AdFormat format) const {
    // The cast lets both overloads share one selection. It is sound because the non-const overload
    // only picks a member and writes nothing.
    return const_cast<AdNetworkSettings*>(this)->of(format);
}

std::optional<AdNetworkSettings> AdNetworkSettings::FromJson(const json& j, std::string* error) {
    std::string why;
    AdNetworkSettings s;
    std::string order;
    bool ok = j.is_object();
    if (!ok) why = "the settings are not an object";
    ok = ok && Read(j, "seed", s.seed, why) && Read(j, "init_latency", s.initLatency, why) &&
         Read(j, "impression_revenue", s.impressionRevenue, why) && Read(j, "revenue", s.revenue, why) &&
         Read(j, "ad_network", s.adNetwork, why) && Read(j, "country", s.country, why) &&
         Read(j, "reward_order", order, why) && ReadFormat(j, "interstitial", s.interstitial, why) &&
         ReadFormat(j, "rewarded_video", s.rewardedVideo, why) && ReadFormat(j, "banner", s.banner, why);
    // An empty order means the key was absent or blank, and the default order stays.
    if (ok && !order.empty()) {
        if (order == "rewarded_then_closed") {
            s.rewardOrder = RewardOrder::RewardedThenClosed;
        } else if (order == "closed_then_rewarded") {
            s.rewardOrder = RewardOrder::ClosedThenRewarded;
        } else {
            ok = false;
            why = "\"reward_order\" is neither rewarded_then_closed nor closed_then_rewarded";
        }
    }
    if (!ok) {
        // The caller may pass null when it does not need the reason.
        if (error) *error = why;
        return std::nullopt;
    }
    return s;
}

AdNetworkSettings AdNetworkSettings::Load(const std::filesystem::path& file) {
    std::ifstream in(file);
    // A file that cannot be opened gives the defaults without a log entry; one that opens but is
    // rejected is logged below.
    if (!in) return {};
    const json j = json::parse(in, nullptr, false);
    std::string error = "not JSON";
    if (!j.is_discarded()) {
        if (auto s = FromJson(j, &error)) return *s;
    }
    Debug::LogError("Ad network settings " + file.string() + " ignored: " + error);
    return {};
}

// The generator is seeded from settings_, not from the parameter, which has been moved from by
// then. This needs settings_ to be declared before rng_, since members are initialised in
// declaration order.
SimulatedAdNetwork::SimulatedAdNetwork(AdNetworkSettings settings)
    : settings_(std::move(settings)), rng_(settings_.seed) {}

double SimulatedAdNetwork::Draw() {
    // The upper 53 bits scaled by 2^-53 give a value from 0 up to but not including 1, so a rate
    // of 1 always hits and a rate of 0 never does.
    return static_cast<double>(rng_.NextUInt64() >> 11) * 0x1p-53;
}

bool SimulatedAdNetwork::Chance(double rate) {
    // One draw per decision whatever the rate, so changing a rate never shifts the later draws.
    return Draw() < rate;
}

bool SimulatedAdNetwork::NextLoadFills(AdFormat format) {
    AdFormatSettings& f = settings_.of(format);
    // A scripted outcome makes no draw, so the generator stays where it was until the script runs
    // out.
    if (!f.scriptedLoads.empty()) {
        const LoadOutcome o = f.scriptedLoads.front();
        f.scriptedLoads.pop_front();
        return o == LoadOutcome::Fill;
    }
    return Chance(f.fillRate);
}

ShowOutcome SimulatedAdNetwork::NextShow(AdFormat format) {
    AdFormatSettings& f = settings_.of(format);
    if (!f.scriptedShows.empty()) {
        const ShowOutcome o = f.scriptedShows.front();
        f.scriptedShows.pop_front();
        return o;
    }
    // Both draws are made before either is used, so each unscripted show advances the generator by
    // two. Failure wins over skipping: with a failure rate of 0.1 and a skip rate of 0.5, draws of
    // 0.05 and 0.3 fail, 0.4 and 0.3 skip, and 0.4 and 0.7 complete.
    const bool fails = Chance(f.showFailureRate);
    const bool skips = Chance(f.skipRate);
    return fails ? ShowOutcome::Fail : skips ? ShowOutcome::Skip : ShowOutcome::Complete;
}

std::optional<double> SimulatedAdNetwork::NextRevenue() const {
    // nullopt says that no revenue is reported at all, which differs from a reported revenue of 0.
    if (!settings_.impressionRevenue) return std::nullopt;
    return settings_.revenue;
}

}  // namespace engine
