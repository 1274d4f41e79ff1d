#pragma once
// The game's layer over analytics. For now only the senders the player profile calls: each one logs
// its marker, keeps the call in memory and appends it as one JSON line to "analytics.jsonl" in the
// data folder. Names go as text: enumeration values are sent by their names.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

class FirebaseManager {
public:
    struct Call {
        std::string event;              // the event's name, or "user_property"
        nlohmann::ordered_json params;  // in the order they are sent
    };

    // "earn_virtual_currency" with "item_id", "value" and "placement".
    static void earn_virtual_currency(std::string_view item, std::int64_t value, std::string_view placement);
    // "spend_virtual_currency" with "item_id", "value" and "placement".
    static void spend_virtual_currency(std::string_view item, std::int64_t value, std::string_view placement);
    // "level_start" with "level"; "level_win" and "level_lose" with "level" and "time" (whole seconds
    // since the battle started).
    static void level_start(int level);
    static void level_win(int level, std::int64_t seconds);
    static void level_lose(int level, std::int64_t seconds);
    // Sets the user property name to value; location is not sent.
    static void UserProperty(const std::string& name, const std::string& value, const std::string& location);

    // Every call since the start or the last ClearCalls, oldest first.
    static const std::vector<Call>& Calls();
    static void ClearCalls();

    static constexpr const char* kLogFile = "analytics.jsonl";
};
