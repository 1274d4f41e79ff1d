/*
 * Reads the publisher's settings from JSON over the struct's initial values, so a key that is
 * missing or has the wrong type costs only its own field. Current reads the file again on each
 * call and keeps no copy.
 */
#include "services/ServiceSettings.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "services/SettingsFile.h"

namespace {

// find returns end() on anything but an object, so a file holding, say, an array leaves the
// defaults untouched.
void ReadText(const nlohmann::json& j, const char* key, std::string& out) {
    if (auto it = j.find(key); it != j.end() && it->is_string()) out = it->get<std::string>();
}

}  // namespace

ServiceSettings ServiceSettings::Load(const std::filesystem::path& file) {
    ServiceSettings s;
    const std::optional<nlohmann::json> read = SettingsFile::Read(file);
    if (!read) return s;
    const nlohmann::json& j = *read;
    ReadText(j, "ads_app_key", s.adsAppKey);
    ReadText(j, "store_id", s.storeId);
    ReadText(j, "probe_url", s.probeUrl);
    // Zero, a negative number or text keeps the default of 5 seconds.
    if (auto t = j.find("probe_timeout"); t != j.end() && t->is_number() && t->get<double>() > 0)
        s.probeTimeout = t->get<double>();
    if (auto units = j.find("ad_units"); units != j.end() && units->is_object()) {
        ReadText(*units, "rewarded_video", s.rewardedVideoUnit);
        ReadText(*units, "interstitial", s.interstitialUnit);
        ReadText(*units, "banner", s.bannerUnit);
    }
    if (auto tiers = j.find("app_open_tiers"); tiers != j.end() && tiers->is_array()) {
        // Positions are kept: ["a", 7, "c"] leaves the middle tier empty, and entries past the
        // third are ignored.
        for (size_t i = 0; i < s.appOpenTiers.size() && i < tiers->size(); ++i)
            if ((*tiers)[i].is_string()) s.appOpenTiers[i] = (*tiers)[i].get<std::string>();
    }
    return s;
}

ServiceSettings ServiceSettings::Current() {
    return Load(InDataFolder(kFile));
}

std::filesystem::path ServiceSettings::InDataFolder(const char* name) {
    return engine::Application::persistentDataPath() / name;
}
