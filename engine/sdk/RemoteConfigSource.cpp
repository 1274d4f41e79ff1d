/*
 * Simulates fetching remote configuration and serves typed reads of it. Values move from service_
 * to fetched_ when a fetch succeeds, and from there to active_ on Activate; the getters look in
 * active_ first and then in defaults_. FetchAsync runs one worker thread at a time, which waits
 * out the scripted delay, records the outcome and calls the completion. One mutex guards the
 * values and flags, and one condition variable signals both stopping and the end of a fetch.
 */
#include "engine/sdk/RemoteConfigSource.h"

#include <charconv>
#include <cstdint>
#include <fstream>

#include "engine/core/Log.h"

namespace engine {
namespace {
template <class T>
std::optional<T> ParseWhole(const std::string& s) {
    T value{};
    const char* end = s.data() + s.size();
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // The whole text must be consumed: "12" parses, while "12x", " 12" and the empty string give
    // nullopt, as does a number out of range for T.
    if (ec != std::errc() || ptr != end || s.empty()) return std::nullopt;
    return value;
}
}  // namespace

RemoteConfigSource::~RemoteConfigSource() {
    {
        std::lock_guard lock(mutex_);
        // Set under the lock so a worker about to wait cannot miss it. The worker then finishes as
        // cancelled and still calls its completion before the join returns.
        stopping_ = true;
    }
    wake_.notify_all();
    Join();
}

void RemoteConfigSource::SetServiceValues(nlohmann::json values) {
    std::lock_guard lock(mutex_);
    service_ = values.is_object() ? std::move(values) : nlohmann::json::object();
}

void RemoteConfigSource::LoadServiceValues(const std::filesystem::path& file) {
    std::ifstream in(file);
    nlohmann::json values = nlohmann::json::object();
    if (in) {
        values = nlohmann::json::parse(in, nullptr, false);
        // A parse failure gives a discarded value, which is not an object either, so both cases
        // end here.
        if (!values.is_object()) {
            Debug::LogError("Remote values " + file.string() + " ignored: not a JSON object");
            values = nlohmann::json::object();
        }
    }
    SetServiceValues(std::move(values));
}

void RemoteConfigSource::Script(FetchOutcome outcome, double delaySeconds, double throttleSeconds) {
    std::lock_guard lock(mutex_);
    // FetchAsync copies these three when it starts, so a change affects later fetches and not the
    // one running.
    outcome_ = outcome;
    delay_ = delaySeconds;
    throttle_ = throttleSeconds;
}

void RemoteConfigSource::SetDefaults(nlohmann::json defaults) {
    std::lock_guard lock(mutex_);
    defaults_ = defaults.is_object() ? std::move(defaults) : nlohmann::json::object();
}

bool RemoteConfigSource::FetchAsync(std::chrono::seconds, std::function<void(const FetchTask&)> done) {
    FetchOutcome outcome;
    double delay, throttle;
    {
        std::lock_guard lock(mutex_);
        // A refused call drops done without calling it. The completion itself runs while running_
        // is still true, so it cannot start the next fetch.
        if (running_ || stopping_) return false;
        running_ = true;
        throwOnInfo_ = false;
        outcome = outcome_;
        delay = delay_;
        throttle = throttle_;
    }
    // The service keeps no cache here, so every fetch asks afresh whatever the age allowed.
    Join();
    // The Join above reaps the previous, finished worker; assigning to a std::thread that is still
    // joinable would terminate the program.
    worker_ = std::thread(&RemoteConfigSource::Run, this, outcome, delay, throttle, std::move(done));
    return true;
}

void RemoteConfigSource::Run(FetchOutcome outcome, double delay, double throttle,
                             std::function<void(const FetchTask&)> done) {
    FetchTask task;
    {
        std::unique_lock lock(mutex_);
        if (delay > 0)
            wake_.wait_for(lock, std::chrono::duration<double>(delay), [this] { return stopping_; });
        if (stopping_) outcome = FetchOutcome::Cancelled;
        const auto now = std::chrono::system_clock::now();
        switch (outcome) {
            case FetchOutcome::Success:
                // Copies the service values as they stand after the delay, not as they were when
                // the fetch was requested.
                fetched_ = service_;
                info_.lastFetchStatus = LastFetchStatus::Success;
                info_.lastFetchFailureReason = FetchFailureReason::None;
                info_.fetchTime = now;
                break;
            case FetchOutcome::Throttled:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Throttled;
                info_.throttledEndTime =
                    now + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                              std::chrono::duration<double>(throttle));
                task.faulted = true;
                task.error = "Fetch throttled";
                break;
            case FetchOutcome::Failure:
                info_.lastFetchStatus = LastFetchStatus::Failure;
                info_.lastFetchFailureReason = FetchFailureReason::Error;
                task.faulted = true;
                task.error = "Fetch failed";
                break;
            case FetchOutcome::Cancelled:
                task.cancelled = true;
                break;
            case FetchOutcome::Pending:
                // The task is neither cancelled nor faulted here; only the status in info_ tells
                // this outcome from a success.
                info_.lastFetchStatus = LastFetchStatus::Pending;
                break;
            case FetchOutcome::Throws:
                // The task looks successful and info_ is unchanged, but info() throws until the
                // next accepted fetch clears the flag.
                throwOnInfo_ = true;
                break;
        }
    }
    // Called without the lock so the completion can use Activate, info and the getters. Exceptions
    // are caught because one leaving a thread's function would terminate the program.
    if (done) {
        try {
            done(task);
        } catch (const std::exception& e) {
            Debug::LogError(std::string("Exception in remote fetch completion: ") + e.what());
        } catch (...) {
            Debug::LogError("Exception in remote fetch completion");
        }
    }
    {
        std::lock_guard lock(mutex_);
        // Cleared only after the completion has returned, which is what lets WaitForFetch cover it
        // too.
        running_ = false;
    }
    wake_.notify_all();
}

void RemoteConfigSource::WaitForFetch() {
    {
        std::unique_lock lock(mutex_);
        wake_.wait(lock, [this] { return !running_; });
    }
    Join();
}

void RemoteConfigSource::Join() {
    // The id check keeps a thread from joining itself.
    if (worker_.joinable() && worker_.get_id() != std::this_thread::get_id()) worker_.join();
}

void RemoteConfigSource::Activate() {
    std::lock_guard lock(mutex_);
    // Merges key by key: with a=1 and b=2 active, fetched values of only a=3 leave a=3 and b=2.
    for (const auto& [key, value] : fetched_.items()) active_[key] = value;
}

RemoteConfigInfo RemoteConfigSource::info() const {
    std::lock_guard lock(mutex_);
    if (throwOnInfo_) throw RemoteConfigError("remote configuration is not available");
    return info_;
}

const nlohmann::json* RemoteConfigSource::Find(const std::string& key) const {
    // The pointer refers into the stored object, so it is valid only while the caller holds the
    // lock. An active key hides the default even if its value cannot be converted.
    if (auto it = active_.find(key); it != active_.end()) return &*it;
    if (auto it = defaults_.find(key); it != defaults_.end()) return &*it;
    return nullptr;
}

std::optional<int64_t> RemoteConfigSource::GetLong(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    // Tested first because is_number_integer is also true for unsigned values.
    // 9223372036854775808, one above INT64_MAX, gives nullopt instead of wrapping to a negative
    // number.
    if (v->is_number_unsigned()) {
        const auto u = v->get<uint64_t>();
        if (u > static_cast<uint64_t>(INT64_MAX)) return std::nullopt;
        return static_cast<int64_t>(u);
    }
    if (v->is_number_integer()) return v->get<int64_t>();
    if (v->is_string()) return ParseWhole<int64_t>(v->get<std::string>());
    return std::nullopt;
}

std::optional<double> RemoteConfigSource::GetDouble(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_number()) return v->get<double>();
    if (v->is_string()) return ParseWhole<double>(v->get<std::string>());
    return std::nullopt;
}

std::optional<std::string> RemoteConfigSource::GetString(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_string()) return v->get<std::string>();
    // dump gives 5 as "5" and true as "true"; strings are returned above because dump would add
    // quotes.
    if (v->is_number() || v->is_boolean()) return v->dump();
    return std::nullopt;
}

std::optional<bool> RemoteConfigSource::GetBool(const std::string& key) const {
    std::lock_guard lock(mutex_);
    const nlohmann::json* v = Find(key);
    if (!v) return std::nullopt;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_number_integer() || v->is_number_unsigned()) {
        const auto n = v->get<int64_t>();
        // Only 0 and 1 count as booleans; 2 gives nullopt, and so does the floating-point 1.0.
        if (n == 0 || n == 1) return n == 1;
        return std::nullopt;
    }
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true" || s == "1") return true;
        if (s == "false" || s == "0") return false;
    }
    return std::nullopt;
}

}  // namespace engine
