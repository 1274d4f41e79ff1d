#pragma once
// The publisher's remote values. Every read answers its built-in default until a fetch of this
// launch has succeeded and its values are active; values of an earlier launch are never used. The
// fetch completes on a worker thread while the frame loop reads the two flags, hence the atomics.
#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/sdk/RemoteConfigSource.h"

struct KeyRemote {
    static constexpr const char* LevelShowInter = "level_show_inter";
    static constexpr const char* AndroidVersion = "android_version";
    static constexpr const char* IosVersion = "ios_version";
    static constexpr const char* AndroidVersionDescription = "android_version_description";
    static constexpr const char* IosVersionDescription = "ios_version_description";
    static constexpr const char* AndroidForceUpdate = "android_force_update";
    static constexpr const char* IOSForceUpdate = "ios_force_update";
    static constexpr const char* TimeShowInter = "time_show_inter";
    static constexpr const char* ShowAOALevel = "show_aoa_level";
    static constexpr const char* APPID_IOS = "app_id";
    static constexpr const char* APPID_ANDROID = "app_id_android";
    static constexpr const char* WaitAOA = "wait_aoa";
    static constexpr const char* ShowSkill = "show_skill";
    static constexpr const char* ShowBonusLevel = "show_bonus_level";
    static constexpr const char* CheckInternet = "check_internet";
    static constexpr const char* WaveShowInter = "wave_show_inter";
    static constexpr const char* LevelWaveShowInter = "level_wave_show_inter";
};

struct ValueRemote {
    static constexpr std::int64_t LevelShowInter = 2;
    static constexpr const char* VersionCurrent = "0";
    static constexpr const char* AndroidVersionDescription = "Fix Bug";
    static constexpr const char* IosVersionDescription = "Fix Bug";
    static constexpr bool AndroidForceUpdate = false;
    static constexpr bool IosForceUpdate = false;
    static constexpr std::int64_t TimeShowInter = 10;
    static constexpr std::int64_t ShowAOALevel = -1;
    static constexpr std::int64_t WaitAOA = 6;
    static constexpr const char* APPID_IOS = "app_id";
    // The store identifier is a setting ("store_id" of the service settings), empty without one.
    static constexpr const char* APPID_ANDROID = "";
    static constexpr bool ShowSkill = true;
    static constexpr bool ShowBonusLevel = true;
    static constexpr bool CheckInternet = false;
    static constexpr const char* WaveShowInter = "";
    static constexpr std::int64_t LevelWaveShowInter = 3;
};

class FirebaseRemote {
public:
    FirebaseRemote();
    FirebaseRemote(const FirebaseRemote&) = delete;
    FirebaseRemote& operator=(const FirebaseRemote&) = delete;

    static FirebaseRemote& Instance();
    // A fresh reader for the next launch (tests); the old one's fetch is cut short first.
    static void ResetInstance();

    // Set once the fetched values are active, then never cleared.
    std::atomic<bool> IsInit{false};
    // Set once the fetch of this launch has completed, whatever its outcome.
    std::atomic<bool> FetchDone{false};

    // Hands the defaults to the service and fetches with no cache. The service's values come from
    // "remote_config.json" in the data folder when it exists. A second call while one runs is ignored.
    void FetchDataAsync();
    // The service behind the reader (tests script outcomes and values here).
    engine::RemoteConfigSource& source() { return source_; }
    const nlohmann::ordered_json& defaults() const { return defaults_; }

    int GetIntValue(const std::string& key, std::int64_t valueDefault) const;
    float GetFloatValue(const std::string& key, double valueDefault) const;
    std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;
    bool GetBooleanValue(const std::string& key, bool valueDefault) const;

    int GetInterFromLevel() const {
        return GetIntValue(KeyRemote::LevelShowInter, ValueRemote::LevelShowInter);
    }
    std::string GetVersion() const {
        return GetStringValue(KeyRemote::AndroidVersion, ValueRemote::VersionCurrent);
    }
    std::string GetVersionDescription() const {
        return GetStringValue(KeyRemote::AndroidVersionDescription, ValueRemote::AndroidVersionDescription);
    }
    bool GetForceUpdate() const {
        return GetBooleanValue(KeyRemote::AndroidForceUpdate, ValueRemote::AndroidForceUpdate);
    }
    float GetTimeShowInter() const {
        return GetFloatValue(KeyRemote::TimeShowInter, static_cast<double>(ValueRemote::TimeShowInter));
    }
    int GetShowAOALevel() const { return GetIntValue(KeyRemote::ShowAOALevel, ValueRemote::ShowAOALevel); }
    std::string GetAppID() const;
    int WaitAOA() const { return GetIntValue(KeyRemote::WaitAOA, ValueRemote::WaitAOA); }
    bool GetShowSkill() const { return GetBooleanValue(KeyRemote::ShowSkill, ValueRemote::ShowSkill); }
    bool GetShowBonusLevel() const {
        return GetBooleanValue(KeyRemote::ShowBonusLevel, ValueRemote::ShowBonusLevel);
    }
    bool GetCheckInternet() const {
        return GetBooleanValue(KeyRemote::CheckInternet, ValueRemote::CheckInternet);
    }
    int LevelWaveShowInter() const {
        return GetIntValue(KeyRemote::LevelWaveShowInter, ValueRemote::LevelWaveShowInter);
    }
    // "wave_show_inter" split at ","; none when empty.
    std::optional<std::vector<int>> GetWaveShowInter() const;

private:
    void Completed(const engine::FetchTask& task);

    nlohmann::ordered_json defaults_;
    engine::RemoteConfigSource source_;
    static std::unique_ptr<FirebaseRemote>& Shared();
};
