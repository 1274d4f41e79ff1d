/*
 * Serves remote settings with built-in fallbacks. FetchDataAsync gives the source its values and
 * defaults and starts a fetch, whose completion runs Completed on a worker thread. That activates
 * the values and then raises IsInit, the gate each typed getter checks before asking the source.
 * While the gate is down, or when the source has no answer for a key, the getter returns the
 * default its caller passed.
 */
#include "services/FirebaseRemote.h"

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>

#include "engine/core/Log.h"
#include "services/ServiceSettings.h"
#include "services/SettingsFile.h"

namespace {

// Formats in UTC, to the second: the epoch gives "1970-01-01 00:00:00". gmtime_r fills a local
// buffer, where gmtime would share one between threads, and this runs on the fetch's worker.
std::string Stamp(std::chrono::system_clock::time_point t) {
    const std::time_t c = std::chrono::system_clock::to_time_t(t);
    std::tm tm{};
    gmtime_r(&c, &tm);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &tm);
    return text;
}

}  // namespace

// Each default keeps its JSON type: integer, boolean or text. These entries go to the source,
// while most getters carry their own fallback from ValueRemote, so a new key needs both.
FirebaseRemote::FirebaseRemote() {
    defaults_[KeyRemote::LevelShowInter] = ValueRemote::LevelShowInter;
    defaults_[KeyRemote::AndroidVersion] = ValueRemote::VersionCurrent;
    defaults_[KeyRemote::IosVersion] = ValueRemote::VersionCurrent;
    defaults_[KeyRemote::AndroidVersionDescription] = ValueRemote::AndroidVersionDescription;
    defaults_[KeyRemote::IosVersionDescription] = ValueRemote::IosVersionDescription;
    defaults_[KeyRemote::AndroidForceUpdate] = ValueRemote::AndroidForceUpdate;
    defaults_[KeyRemote::IOSForceUpdate] = ValueRemote::IosForceUpdate;
    defaults_[KeyRemote::TimeShowInter] = ValueRemote::TimeShowInter;
    defaults_[KeyRemote::ShowAOALevel] = ValueRemote::ShowAOALevel;
    defaults_[KeyRemote::APPID_IOS] = ValueRemote::APPID_IOS;
    defaults_[KeyRemote::APPID_ANDROID] = ValueRemote::APPID_ANDROID;
    defaults_[KeyRemote::WaitAOA] = ValueRemote::WaitAOA;
    defaults_[KeyRemote::ShowSkill] = ValueRemote::ShowSkill;
    defaults_[KeyRemote::ShowBonusLevel] = ValueRemote::ShowBonusLevel;
    defaults_[KeyRemote::CheckInternet] = ValueRemote::CheckInternet;
    defaults_[KeyRemote::WaveShowInter] = ValueRemote::WaveShowInter;
    defaults_[KeyRemote::LevelWaveShowInter] = ValueRemote::LevelWaveShowInter;
}

// Held by pointer so that ResetInstance can swap the whole object. A reference taken from
// Instance() before a reset must not be used after it.
std::unique_ptr<FirebaseRemote>& FirebaseRemote::Shared() {
    static std::unique_ptr<FirebaseRemote> remote = std::make_unique<FirebaseRemote>();
    return remote;
}

FirebaseRemote& FirebaseRemote::Instance() {
    return *Shared();
}

void FirebaseRemote::ResetInstance() {
    Shared() = std::make_unique<FirebaseRemote>();
}

void FirebaseRemote::FetchDataAsync() {
    const auto file = ServiceSettings::InDataFolder(ServiceSettings::kRemoteValuesFile);
    // Without a readable file the source keeps the service values it already had.
    if (std::optional<nlohmann::json> values = SettingsFile::Read(file))
        source_.SetServiceValues(std::move(*values));
    // Filled in before SetDefaults so that the source gets the store id too. Once it is not empty,
    // later fetches no longer read the settings for it.
    if (defaults_[KeyRemote::APPID_ANDROID].get<std::string>().empty())
        defaults_[KeyRemote::APPID_ANDROID] = ServiceSettings::Current().storeId;
    source_.SetDefaults(nlohmann::json(defaults_));
    // The callback captures a bare this. source_ is declared after the flags and defaults_, so it
    // is destroyed before the members the callback uses.
    if (!source_.FetchAsync(std::chrono::seconds(0),
                            [this](const engine::FetchTask& task) { Completed(task); }))
        engine::Debug::LogWarning("Remote fetch already running");
}

// On the fetch's worker thread.
void FirebaseRemote::Completed(const engine::FetchTask& task) {
    // An exception leaving this function would skip FetchDone and escape into the worker thread.
    try {
        if (task.cancelled)
            engine::Debug::Log("Fetch canceled.");
        else if (task.faulted)
            engine::Debug::Log("Fetch encountered an error.");
        else
            engine::Debug::Log("Fetch completed successfully!");
        // The task's flags only choose a log line; this status alone decides whether the values
        // are used.
        const engine::RemoteConfigInfo info = source_.info();
        switch (info.lastFetchStatus) {
            case engine::LastFetchStatus::Success:
                source_.Activate();
                // Only now: a read between the fetch and the activation would answer stale values.
                IsInit = true;
                engine::Debug::Log("Remote data loaded and ready (last fetch time " + Stamp(info.fetchTime) +
                                   ").");
                engine::Debug::Log("___________ remote ready ___________");
                break;
            // IsInit is left as it was: still false after a failed first fetch, still true if an
            // earlier one succeeded.
            case engine::LastFetchStatus::Failure:
                if (info.lastFetchFailureReason == engine::FetchFailureReason::Throttled)
                    engine::Debug::Log("Fetch throttled until " + Stamp(info.throttledEndTime));
                else
                    engine::Debug::Log("Fetch failed for unknown reason");
                break;
            case engine::LastFetchStatus::Pending:
                engine::Debug::Log("Latest Fetch call still pending.");
                break;
            case engine::LastFetchStatus::NoFetchYet:
                break;
        }
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("Remote fetch completion failed: ") + e.what());
    }
    // Set whatever happened, so nobody waits for it forever.
    FetchDone = true;
}

// The source answers in 64 bits and the result is narrowed, so remote numbers must stay within the
// range of int.
int FirebaseRemote::GetIntValue(const std::string& key, std::int64_t valueDefault) const {
    std::int64_t v = valueDefault;
    if (IsInit)
        if (auto got = source_.GetLong(key)) v = *got;
    return static_cast<int>(v);
}

float FirebaseRemote::GetFloatValue(const std::string& key, double valueDefault) const {
    double v = valueDefault;
    if (IsInit)
        if (auto got = source_.GetDouble(key)) v = *got;
    return static_cast<float>(v);
}

// An empty text from the source is an answer and is returned as such; only a missing one gives the
// default.
std::string FirebaseRemote::GetStringValue(const std::string& key, const std::string& valueDefault) const {
    if (IsInit)
        if (auto got = source_.GetString(key)) return *got;
    return valueDefault;
}

bool FirebaseRemote::GetBooleanValue(const std::string& key, bool valueDefault) const {
    if (IsInit)
        if (auto got = source_.GetBool(key)) return *got;
    return valueDefault;
}

std::string FirebaseRemote::GetAppID() const {
    // Falls back to defaults_ rather than ValueRemote, because FetchDataAsync may have put the
    // store id there. The const operator[] needs an existing key, which the constructor
    // guarantees.
    return GetStringValue(KeyRemote::APPID_ANDROID, defaults_[KeyRemote::APPID_ANDROID].get<std::string>());
}

std::optional<std::vector<int>> FirebaseRemote::GetWaveShowInter() const {
    const std::string text = GetStringValue(KeyRemote::WaveShowInter, ValueRemote::WaveShowInter);
    if (text.empty()) return std::nullopt;
    std::vector<int> waves;
    std::size_t start = 0;
    // "2,5," gives 2, 5 and 0: after the last comma start equals the length, where substr still
    // returns an empty piece. Leading digits count, so "12b" reads as 12.
    while (true) {
        const std::size_t comma = text.find(',', start);
        const std::string piece =
            text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        // A piece that is not a number reads as 0, as an empty one does.
        waves.push_back(static_cast<int>(std::strtol(piece.c_str(), nullptr, 10)));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return waves;
}
