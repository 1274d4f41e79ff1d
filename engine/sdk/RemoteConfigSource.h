#pragma once
// The remote-configuration stand-in. The "service" holds the values of a JSON file (or of a test);
// a fetch takes a scripted outcome and delay and completes on a worker thread, where the completion
// runs (the caller synchronises what it sets there). Fetched values are used only after Activate;
// reads fall back to the defaults and fail when neither holds the key in a readable form.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

namespace engine {

enum class FetchOutcome { Success, Throttled, Failure, Cancelled, Pending, Throws };
enum class LastFetchStatus { NoFetchYet, Success, Failure, Pending };
enum class FetchFailureReason { None, Throttled, Error };

struct RemoteConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::NoFetchYet;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::None;
    std::chrono::system_clock::time_point fetchTime{};  // of the last successful fetch
    std::chrono::system_clock::time_point throttledEndTime{};
};

// What the completion is handed, like a finished task.
struct FetchTask {
    bool cancelled = false;
    bool faulted = false;
    std::string error;
};

// Raised by info() after a fetch scripted to throw.
class RemoteConfigError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RemoteConfigSource {
public:
    RemoteConfigSource() = default;
    ~RemoteConfigSource();  // cuts a delayed fetch short and joins its worker
    RemoteConfigSource(const RemoteConfigSource&) = delete;
    RemoteConfigSource& operator=(const RemoteConfigSource&) = delete;

    // The service side. A missing or unreadable file leaves the service empty (logged when unreadable).
    void SetServiceValues(nlohmann::json values);
    void LoadServiceValues(const std::filesystem::path& file);
    // The next fetches' outcome and real-time delay (default: success at once), and the throttle length.
    void Script(FetchOutcome outcome, double delaySeconds = 0, double throttleSeconds = 60);

    // The game side.
    void SetDefaults(nlohmann::json defaults);  // an object of key to value
    // Starts a fetch; done runs on the worker thread once it completes. Refused (false) while one
    // is running.
    bool FetchAsync(std::chrono::seconds maxCacheAge, std::function<void(const FetchTask&)> done);
    // Blocks until the running fetch, completion included, has finished (tests, shutdown).
    void WaitForFetch();
    // Makes the last fetched values the ones read.
    void Activate();
    RemoteConfigInfo info() const;

    std::optional<int64_t> GetLong(const std::string& key) const;
    std::optional<double> GetDouble(const std::string& key) const;
    std::optional<std::string> GetString(const std::string& key) const;
    std::optional<bool> GetBool(const std::string& key) const;

private:
    const nlohmann::json* Find(const std::string& key) const;  // under the lock
    void Run(FetchOutcome outcome, double delay, double throttle, std::function<void(const FetchTask&)> done);
    void Join();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    bool running_ = false;
    nlohmann::json service_ = nlohmann::json::object();
    nlohmann::json defaults_ = nlohmann::json::object();
    nlohmann::json fetched_ = nlohmann::json::object();
    nlohmann::json active_ = nlohmann::json::object();
    FetchOutcome outcome_ = FetchOutcome::Success;
    double delay_ = 0;
    double throttle_ = 60;
    bool throwOnInfo_ = false;
    RemoteConfigInfo info_;
    std::thread worker_;
};

}  // namespace engine
