#pragma once
// The publisher's remote values. Until a fetch of this launch has succeeded every read answers its
// built-in default; no fetch is made yet, so the defaults stand for the whole launch.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class FirebaseRemote {
public:
    static FirebaseRemote& Instance();

    bool IsInit = false;
    bool FetchDone = false;

    int GetIntValue(const std::string& key, std::int64_t valueDefault) const;
    float GetFloatValue(const std::string& key, double valueDefault) const;
    std::string GetStringValue(const std::string& key, const std::string& valueDefault) const;
    bool GetBooleanValue(const std::string& key, bool valueDefault) const;

    int GetInterFromLevel() const { return GetIntValue("level_show_inter", 2); }
    float GetTimeShowInter() const { return GetFloatValue("time_show_inter", 10); }
    int WaitAOA() const { return GetIntValue("wait_aoa", 6); }
    bool GetShowSkill() const { return GetBooleanValue("show_skill", true); }
    bool GetShowBonusLevel() const { return GetBooleanValue("show_bonus_level", true); }
    bool GetCheckInternet() const { return GetBooleanValue("check_internet", false); }
    int LevelWaveShowInter() const { return GetIntValue("level_wave_show_inter", 3); }
    // "wave_show_inter" split at ","; none when empty.
    std::optional<std::vector<int>> GetWaveShowInter() const;
};
