#pragma once
// The analytics stand-in: typed events, the user id, user properties, the session timeout and the
// collection switch. Each record is appended as one JSON line to a file (name chosen by the caller,
// usually in the data folder) and kept in memory for tests. While collection is off events and
// properties are dropped, as the real service would.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct AnalyticsParameter {
    std::string name;
    std::variant<std::string, int64_t, double> value;
};

enum class AnalyticsDependencyStatus { Available, UnavailableOther };

class AnalyticsSink {
public:
    // An empty path keeps records in memory only.
    explicit AnalyticsSink(std::filesystem::path file = {});

    // The check answers from the frame loop, on a later frame; the stand-in is always available.
    static void CheckAndFixDependencies(std::function<void(AnalyticsDependencyStatus)> done);

    void SetCollectionEnabled(bool enabled);
    bool collectionEnabled() const { return collection_; }
    void SetUserId(const std::string& id);
    void SetUserProperty(const std::string& name, const std::string& value);
    void SetSessionTimeout(double seconds);
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters = {});

    // Every record written, oldest first: {"type": "event", "name": ..., "params": {...}} and the
    // like for "user_id", "user_property", "session_timeout" and "collection".
    const std::vector<nlohmann::ordered_json>& records() const { return records_; }
    // The events called name, oldest first.
    std::vector<nlohmann::ordered_json> events(const std::string& name) const;
    void Clear() { records_.clear(); }
    const std::filesystem::path& file() const { return file_; }

private:
    void Write(nlohmann::ordered_json record);

    std::filesystem::path file_;
    // A folder in the file's way is moved aside before the first write; a failed write is logged once.
    bool checked_ = false;
    bool failed_ = false;
    bool collection_ = true;
    std::vector<nlohmann::ordered_json> records_;
};

}  // namespace engine
