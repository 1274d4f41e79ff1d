/*
 * Keeps at most one loaded app-open ad and shows it on request. Init starts the SDK, whose
 * completion calls LoadAd; OnLoaded then stores the ad or moves on to the next tier's unit id. The
 * first ad loaded is offered for showing at once, later ones wait in ad_ until ShowAdIfAvailable
 * is called. Closing an ad discards it and loads its replacement, and AdsManager pauses and
 * resumes the game around it.
 */
#include "services/AppOpenAdManager.h"

#include <filesystem>

#include "data/User.h"
#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"
#include "services/ServiceSettings.h"
#include "services/SettingsFile.h"

namespace MyGame {
namespace {

const char* TrueFalse(bool b) {
    return b ? "True" : "False";
}

engine::AppOpenAdsSettings SdkSettings() {
    const auto file = ServiceSettings::InDataFolder(ServiceSettings::kAdNetworkFile);
    if (const std::optional<nlohmann::json> j = SettingsFile::Read(file)) {
        // A readable file without this part, or with one FromJson rejects, gives
        // default-constructed settings. Only when no file could be read is the fill rate forced to
        // 0.
        const auto part = j->find("app_open");
        if (part == j->end()) return {};
        std::string error;
        if (auto s = engine::AppOpenAdsSettings::FromJson(*part, &error)) return *s;
        engine::Debug::LogError("App-open ad settings " + file.string() + " ignored: " + error);
        return {};
    }
    engine::AppOpenAdsSettings none;
    none.fillRate = 0;
    return none;
}

}  // namespace

const std::string& AppOpenAdManager::adsID() const {
    return adsTier_ == 2 ? ID_TIER_3 : adsTier_ == 1 ? ID_TIER_2 : ID_TIER_1;
}

void AppOpenAdManager::Init() {
    if (isInit_) return;
    isInit_ = true;
    const ServiceSettings settings = ServiceSettings::Current();
    // Ids already set on the component are kept; only empty ones are filled from the service
    // settings.
    if (ID_TIER_1.empty()) ID_TIER_1 = settings.appOpenTiers[0];
    if (ID_TIER_2.empty()) ID_TIER_2 = settings.appOpenTiers[1];
    if (ID_TIER_3.empty()) ID_TIER_3 = settings.appOpenTiers[2];
    engine::AppOpenAds& sdk = engine::AppOpenAds::Get();
    // Must precede Initialize, whose completion may start the first load straight away.
    sdk.UseSettings(SdkSettings());
    engine::Ref<AppOpenAdManager> self(this);
    sdk.Initialize([self] {
        engine::Debug::Log("[AOA] Init AOA success");
        if (AppOpenAdManager* m = self.get()) m->LoadAd();
    });
}

void AppOpenAdManager::LoadAd() {
    // Tested on every load, so after RemoveAds is bought neither a close nor a failure requests a
    // further ad.
    if (!AdsManager::IsSpamAds()) return;
    engine::Ref<AppOpenAdManager> self(this);
    engine::AppOpenAds::Get().Load(
        adsID(), [self](std::shared_ptr<engine::AppOpenAd> ad, std::optional<std::string> error) {
            if (AppOpenAdManager* m = self.get()) m->OnLoaded(std::move(ad), error);
        });
}

void AppOpenAdManager::OnLoaded(std::shared_ptr<engine::AppOpenAd> ad,
                                const std::optional<std::string>& error) {
    if (error || !ad) {
        engine::Debug::Log("[AOA] Failed to load the ad. (reason: " + error.value_or("none") + ")");
        // setAdsTier wraps modulo 3, so failures starting from tier 0 go to 1, then 2, then 3 % 3
        // = 0, where the chain stops. Without that stop a device offline would keep requesting
        // endlessly.
        setAdsTier(adsTier_ + 1);
        // Back at the first tier: every tier has failed in a row.
        if (adsTier_ != 0) LoadAd();
        return;
    }
    engine::Debug::Log("[AOA] Loaded AOA");
    ad_ = std::move(ad);
    // The next load begins again with the first tier, whichever one filled this time.
    setAdsTier(0);
    if (!splashShow) {
        // Set before the attempt and whatever its result: if the level is still too low, the ad
        // stays in ad_ for a later request, and later loads do not show by themselves.
        splashShow = true;
        ShowAdIfAvailable();
    }
}

void AppOpenAdManager::ShowAdIfAvailable() {
    const bool levelReached =
        User::Instance().Get(ItemID::PlayingLevel) >=
        FirebaseRemote::Instance().GetIntValue(KeyRemote::ShowAOALevel, ValueRemote::ShowAOALevel);
    engine::Debug::Log(std::string("[AOA] Remote show: ") + TrueFalse(levelReached));
    if (!AdsManager::IsSpamAds() || !levelReached) return;
    // Reached only when ads are allowed and the level suffices, so the error log covers a missing
    // or already showing ad and not the ordinary refusals above.
    if (!ad_ || isShowingAd) {
        engine::Debug::LogError(std::string("[AOA] IsAdAvailable: ") + TrueFalse(IsAdAvailable()) +
                                " isShowingAd: " + TrueFalse(isShowingAd));
        return;
    }
    engine::Ref<AppOpenAdManager> self(this);
    ad_->onOpened = [self] {
        engine::Debug::Log("[AOA] Displayed app open ad");
        if (AppOpenAdManager* m = self.get()) m->isShowingAd = true;
        if (AdsManager* ads = AdsManager::Instance()) ads->PauseGame();
    };
    ad_->onClosed = [self] {
        engine::Debug::Log("[AOA] Closed app open ad");
        if (AppOpenAdManager* m = self.get()) {
            // A shown ad is not reused: it is dropped first, so IsAdAvailable reads false until
            // the replacement arrives.
            m->ad_.reset();
            m->isShowingAd = false;
            m->LoadAd();
        }
        // Outside the check on self, so the game resumes even when this manager is gone by the
        // time the ad closes.
        if (AdsManager* ads = AdsManager::Instance()) ads->ResumeGame();
    };
    ad_->onFailedToPresent = [self](const std::string& message) {
        engine::Debug::LogError("[AOA] Failed to present the ad (reason: " + message + ")");
        if (AppOpenAdManager* m = self.get()) {
            m->ad_.reset();
            m->LoadAd();
        }
    };
    ad_->onImpressionRecorded = [] { engine::Debug::Log("[AOA] Recorded ad impression"); };
    ad_->onPaid = [](const std::string& currency, int64_t value) {
        engine::Debug::Log("[AOA] Received paid event. (currency: " + currency +
                           ", value: " + std::to_string(value));
    };
    engine::Debug::Log("[AOA] Show");
    ad_->Show();
}

}  // namespace MyGame
