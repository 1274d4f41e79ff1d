/*
 * Records named events in memory and, when a path was given, also appends each to that file as one
 * JSON line.
 */
#include "engine/sdk/AttributionSink.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "engine/core/FileAside.h"
#include "engine/core/Log.h"

namespace engine {

AttributionSink::AttributionSink(std::filesystem::path file) : file_(std::move(file)) {}

void AttributionSink::TrackEvent(const std::string& name) {
    if (!file_.empty()) {
        std::error_code ec;
        if (file_.has_parent_path()) std::filesystem::create_directories(file_.parent_path(), ec);
        if (!checked_) SetAsideUnlessFile(file_);
        checked_ = true;
        std::ofstream out(file_, std::ios::app);
        if (out)
            out << nlohmann::ordered_json{{"event", name}}.dump() << '\n';
        else if (!failed_)
            Debug::LogWarning("Attribution: cannot append to " + file_.string() +
                              "; the records stay in memory");
        // Latches after the first failure so the warning is not repeated; later events still try
        // the file, and all of them reach events_.
        failed_ = failed_ || !out;
    }
    events_.push_back(name);
}

}  // namespace engine
