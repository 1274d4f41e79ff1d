#pragma once
// The game's layer over analytics and install attribution. Every sender logs its marker and keeps
// the call in the game's own record: in memory and as one JSON line in "analytics.jsonl" of the data
// folder. The analytics service (the AnalyticsSink stand-in, "analytics_events.jsonl") gets the event
// only once this component has initialised it, and then only while the player's consent answer
// (IronSource_Consent 1) allows collection. Names go as text: enumeration values by their names.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/AnalyticsSink.h"
#include "engine/sdk/AttributionSink.h"
#include "framework/ItemID.h"
#include "framework/Singleton.h"

class FirebaseRemote;

class FirebaseManager : public Singleton<FirebaseManager> {
public:
    struct Call {
        std::string event;              // the event's name, or "user_property"
        nlohmann::ordered_json params;  // in the order they are sent
    };

    struct EventName {
        static constexpr const char* level_start = "level_start";
        static constexpr const char* level_win = "level_win";
        static constexpr const char* level_lose = "level_lose";
        static constexpr const char* level_reach = "level_reach";
        static constexpr const char* tutorial_begin = "tutorial_begin";
        static constexpr const char* tutorial_complete = "tutorial_complete";
        static constexpr const char* rewarded_video_show = "rewarded_video_show";
        static constexpr const char* Interstitial_show = "Interstitial_show";
        static constexpr const char* earn_virtual_currency = "earn_virtual_currency";
        static constexpr const char* spend_virtual_currency = "spend_virtual_currency";
        static constexpr const char* winrate = "winrate";
    };
    struct EventParameter {
        static constexpr const char* placement = "placement";
        static constexpr const char* level = "level";
        static constexpr const char* item_id = "item_id";
        static constexpr const char* value = "value";
        static constexpr const char* status = "status";
        static constexpr const char* firstWinCount = "firstWinCount";
        static constexpr const char* time = "time";
        static constexpr const char* total_spent = "total_spent";
        static constexpr const char* total_earn = "total_earn";
        static constexpr const char* days_playing = "days_playing";
    };

    static constexpr const char* kLogFile = "analytics.jsonl";
    static constexpr const char* kServiceFile = "analytics_events.jsonl";
    static constexpr const char* kAttributionFile = "attribution.jsonl";
    // The install's own random identifier, made on first need (a file that holds no id is set aside).
    static constexpr const char* kUserIdFile = "analytics_user_id";

    // "earn_virtual_currency" with "item_id", "value" and "placement".
    static void earn_virtual_currency(std::string_view item, std::int64_t value, std::string_view placement);
    // "spend_virtual_currency" with "item_id", "value" and "placement".
    static void spend_virtual_currency(std::string_view item, std::int64_t value, std::string_view placement);
    // "level_start" with "level"; "level_win" and "level_lose" with "level" and "time" (whole seconds
    // since the battle started, see LevelSeconds).
    static void level_start(int level);
    static void level_win(int level, std::int64_t seconds);
    static void level_lose(int level, std::int64_t seconds);
    static void tutorial_begin();
    static void tutorial_complete();
    // Also sent to attribution, initialised or not, before the analytics event.
    static void rewarded_video_show(int level, std::string_view placement);
    static void Interstitial_show(int level, std::string_view placement);
    static void winrate(const std::string& level, const std::string& status,
                        const std::string& firstWinCount);
    // Sets the user property name to value; location is not sent.
    static void UserProperty(const std::string& name, const std::string& value, const std::string& location);
    // An ad impression with its revenue, straight to the analytics service (no call record).
    static void LogServiceEvent(const std::string& name,
                                const std::vector<engine::AnalyticsParameter>& params);

    // Whole seconds of the engine's unscaled clock since startUnscaled, truncated. That clock only
    // moves forward, so a change of the wall clock never gives a negative or hour-off time.
    static std::int64_t LevelSeconds(double startUnscaled);

    // Every call since the start or the last ClearCalls, oldest first.
    static const std::vector<Call>& Calls();
    static void ClearCalls();

    // The analytics service has been set up; senders forward to it only then.
    static bool initialised();
    bool firebaseInitialized() const { return initialized_; }
    std::optional<engine::AnalyticsDependencyStatus> dependencyStatus() const { return status_; }
    engine::AnalyticsSink* service() { return service_.get(); }
    static engine::AttributionSink& Attribution();
    FirebaseRemote& remote();

    // The install's identifier: read from the data folder, or made at random and stored there.
    static std::string InstallUserId();
    // The entropy of a new identifier (tests fix it).
    static inline std::function<std::uint64_t()> idSeed;

    void Start() override;

private:
    void OnDependencies(engine::AnalyticsDependencyStatus status);
    void Initialise();
    void OnItemChanged(ItemID id, int value);

    std::optional<engine::AnalyticsDependencyStatus> status_;
    bool initialized_ = false;
    std::unique_ptr<engine::AnalyticsSink> service_;
};
