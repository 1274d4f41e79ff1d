/*
 * Turns each analytics call into a JSON record that goes through Write, which appends it to the
 * file, if there is one, and then keeps it in memory. The collection switch is tested in the calls
 * that carry user data, not in Write.
 */
#include "engine/sdk/AnalyticsSink.h"

#include <fstream>

#include "engine/core/FileAside.h"
#include "engine/core/Log.h"
#include "engine/sdk/MainThread.h"

namespace engine {

AnalyticsSink::AnalyticsSink(std::filesystem::path file) : file_(std::move(file)) {}

void AnalyticsSink::CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done) {
    MainThread::Post([done = std::move(done)] {
        if (done) done(AnalyticsDependencyStatus::Available);
    });
}

void AnalyticsSink::Write(nlohmann::ordered_json record) {
    if (!file_.empty()) {
        std::error_code ec;
        // An error here is not reported by itself; it shows when the file cannot be opened.
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        if (!checked_) SetAsideUnlessFile(file_);
        checked_ = true;
        // Opened anew for each record, so a line is handed to the file before the call returns.
        std::ofstream out(file_, std::ios::app);
        if (out)
            out << record.dump() << '\n';
        else if (!failed_)
            Debug::LogWarning("Analytics: cannot append to " + file_.string() +
                              "; the records stay in memory");
        // Stays set after the first failure to silence further warnings, though later records
        // still try the file.
        failed_ = failed_ || !out;
    }
    records_.push_back(std::move(record));
}

void AnalyticsSink::SetCollectionEnabled(bool enabled) {
    collection_ = enabled;
    // Written whatever the switch says, so turning collection off leaves a record too.
    Write({{"type", "collection"}, {"enabled", enabled}});
}

void AnalyticsSink::SetUserId(const std::string& id) {
    if (!collection_) return;
    Write({{"type", "user_id"}, {"id", id}});
}

void AnalyticsSink::SetUserProperty(const std::string& name, const std::string& value) {
    if (!collection_) return;
    Write({{"type", "user_property"}, {"name", name}, {"value", value}});
}

void AnalyticsSink::SetSessionTimeout(double seconds) {
    Write({{"type", "session_timeout"}, {"seconds", seconds}});
}

void AnalyticsSink::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    if (!collection_) return;
    // Made an object at once, so an event without parameters has {} and not null. A repeated
    // parameter name keeps the last value.
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters)
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    Write({{"type", "event"}, {"name", name}, {"params", std::move(params)}});
}

std::vector<nlohmann::ordered_json> AnalyticsSink::events(const std::string& name) const {
    std::vector<nlohmann::ordered_json> out;
    // The type is tested first because not every record has a name, and reading a missing key of a
    // const JSON object is not allowed.
    for (const auto& r : records_)
        if (r["type"] == "event" && r["name"] == name) out.push_back(r);
    return out;
}

}  // namespace engine
