#pragma once
// A started profile in a data folder of its own, with the simulated networks configured by the
// files the game reads ("ads.json", "services.json") and an ad manager created on demand.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/sdk/AdMediation.h"
#include "engine/sdk/AppOpenAds.h"
#include "services/AdsManager.h"
#include "services/AppOpenAdManager.h"
#include "services/BuyManager.h"
#include "services/FirebaseRemote.h"
#include "tests/data/ProfileFixture.h"

namespace fixtures {

class AdsTest : public ProfileTest {
protected:
    void SetUp() override {
        ProfileTest::SetUp();
        FirebaseRemote::ResetInstance();
        user = &Started();
    }
    void TearDown() override {
        MyGame::AdsManager::resumeTimeScale = {};
        MyGame::AdsManager::playSound = {};
        BuyManager::showNotice = {};
        FirebaseRemote::ResetInstance();
        ProfileTest::TearDown();
    }

    void WriteJson(const char* name, const nlohmann::json& j) const { std::ofstream(File(name)) << j.dump(); }

    // A network that fills every load within a frame and shows each ad for one second; app-open
    // ads fill only when a test scripts them.
    static nlohmann::json QuickNetwork() {
        const nlohmann::json format = {{"load_latency", 0.1}, {"show_duration", 1.0}};
        return {{"init_latency", 0.0},
                {"interstitial", format},
                {"rewarded_video", format},
                {"banner", format},
                {"app_open", {{"fill_rate", 0.0}, {"load_latency", 0.1}, {"show_duration", 1.0}}}};
    }

    // The manager, initialised, after the network has started and loaded.
    MyGame::AdsManager& Ads(const nlohmann::json& network, int frames = 5) {
        WriteJson("ads.json", network);
        ads = engine::GameObject::Create("Ads")->AddComponent<MyGame::AdsManager>();
        ads->Init();
        Frames(frames);
        return *ads;
    }

    static engine::AdMediation& Sdk() { return engine::AdMediation::Get(); }
    static double Clock() { return engine::Time::timeAsDouble(); }

    // Frames until the ad on screen has gone and its handlers have run.
    static void WatchToTheEnd() { Frames(14); }

    User* user = nullptr;
    MyGame::AdsManager* ads = nullptr;
};

}  // namespace fixtures
