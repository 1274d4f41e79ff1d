#pragma once
// The publisher's keys and ad-unit ids, which never ship inside the game: they are read from
// "services.json" in the data folder. A missing file gives empty values (the stand-in SDKs then
// name each unit after its format); an unreadable one is set aside (SettingsFile) and gives the same.
//
// { "ads_app_key": "...",
//   "ad_units": { "rewarded_video": "...", "interstitial": "...", "banner": "..." },
//   "app_open_tiers": ["tier 1", "tier 2", "tier 3"],
//   "store_id": "...",
//   "probe_url": "https://...", "probe_timeout": 5 }
#include <array>
#include <filesystem>
#include <string>

struct ServiceSettings {
    static constexpr const char* kFile = "services.json";
    // The simulated ad network's own settings, read by the SDK stand-ins.
    static constexpr const char* kAdNetworkFile = "ads.json";
    // The remote values the simulated service answers.
    static constexpr const char* kRemoteValuesFile = "remote_config.json";

    std::string adsAppKey;
    std::string rewardedVideoUnit;
    std::string interstitialUnit;
    std::string bannerUnit;
    std::array<std::string, 3> appOpenTiers;
    std::string storeId;
    // The page Play's connectivity check asks for; empty: no check can succeed.
    std::string probeUrl;
    // Seconds the check waits for an answer.
    double probeTimeout = 5.0;

    static ServiceSettings Load(const std::filesystem::path& file);
    // The settings of the current data folder.
    static ServiceSettings Current();
    static std::filesystem::path InDataFolder(const char* name);
};
