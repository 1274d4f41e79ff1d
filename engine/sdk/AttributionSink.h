#pragma once
// The install-attribution stand-in: named events without values, appended as JSON lines to a file
// (name chosen by the caller) and kept in memory for tests.
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

class AttributionSink {
public:
    // An empty path keeps the events in memory only.
    explicit AttributionSink(std::filesystem::path file = {});

    void TrackEvent(const std::string& name);
    const std::vector<std::string>& events() const { return events_; }
    void Clear() { events_.clear(); }

private:
    std::filesystem::path file_;
    // A folder in the file's way is moved aside before the first write; a failed write is logged once.
    bool checked_ = false;
    bool failed_ = false;
    std::vector<std::string> events_;
};

}  // namespace engine
