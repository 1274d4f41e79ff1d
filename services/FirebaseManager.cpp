#include "services/FirebaseManager.h"

#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace {

std::vector<FirebaseManager::Call>& CallList() {
    static std::vector<FirebaseManager::Call> calls;
    return calls;
}

// Analytics never stops the game: a file that cannot be written costs the line, with a log entry.
void Record(std::string event, nlohmann::ordered_json params) {
    nlohmann::ordered_json line;
    line["event"] = event;
    line["params"] = params;
    CallList().push_back({std::move(event), std::move(params)});
    const auto file = engine::Application::persistentDataPath() / FirebaseManager::kLogFile;
    std::ofstream out(file, std::ios::app);
    if (out) out << line.dump() << '\n';
    if (!out) engine::Debug::LogError("analytics: cannot append to " + file.string());
}

void Currency(const char* event, std::string_view item, std::int64_t value, std::string_view placement) {
    engine::Debug::Log(std::string("___________ ") + event + " ___________");
    engine::Debug::Log(std::string(item));
    engine::Debug::Log(std::to_string(value));
    engine::Debug::Log(std::string(placement));
    nlohmann::ordered_json params;
    params["item_id"] = item;
    params["value"] = value;
    params["placement"] = placement;
    Record(event, std::move(params));
}

}  // namespace

void FirebaseManager::earn_virtual_currency(std::string_view item, std::int64_t value,
                                            std::string_view placement) {
    Currency("earn_virtual_currency", item, value, placement);
}

void FirebaseManager::spend_virtual_currency(std::string_view item, std::int64_t value,
                                             std::string_view placement) {
    Currency("spend_virtual_currency", item, value, placement);
}

namespace {

void Level(const char* event, int level, const std::int64_t* seconds) {
    engine::Debug::Log(std::string("___________ ") + event + " ___________");
    nlohmann::ordered_json params;
    params["level"] = level;
    if (seconds) params["time"] = *seconds;
    Record(event, std::move(params));
}

}  // namespace

void FirebaseManager::level_start(int level) {
    Level("level_start", level, nullptr);
}

void FirebaseManager::level_win(int level, std::int64_t seconds) {
    Level("level_win", level, &seconds);
}

void FirebaseManager::level_lose(int level, std::int64_t seconds) {
    Level("level_lose", level, &seconds);
}

void FirebaseManager::UserProperty(const std::string& name, const std::string& value, const std::string&) {
    nlohmann::ordered_json params;
    params["name"] = name;
    params["value"] = value;
    Record("user_property", std::move(params));
}

const std::vector<FirebaseManager::Call>& FirebaseManager::Calls() {
    return CallList();
}

void FirebaseManager::ClearCalls() {
    CallList().clear();
}
