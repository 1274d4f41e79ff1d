// The remote wave rule: from the level "level_wave_show_inter" on, a wave listed in
// "wave_show_inter" that comes in during the battle tries one interstitial, placed "Wave_" + wave.
// The ad network fills at once and the remote values let every interstitial through its pacing, so
// what the map asks for is what shows.
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "services/AdsManager.h"
#include "services/FirebaseRemote.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;

struct WaveAdCase {
    const char* name;
    int playingLevel;
    bool inBattle;
    bool tried;
};

class WaveInterstitialTest : public BoardTest, public ::testing::WithParamInterface<WaveAdCase> {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        FirebaseRemote::ResetInstance();
    }
    void TearDown() override {
        FirebaseRemote::ResetInstance();
        BoardTest::TearDown();
    }

    // Remote values fetched; an ad manager whose network has an interstitial loaded.
    void MakeAds() {
        FirebaseRemote& r = FirebaseRemote::Instance();
        r.source().SetServiceValues({{"level_wave_show_inter", 3},
                                     {"wave_show_inter", "1"},
                                     {"level_show_inter", 0},
                                     {"time_show_inter", 0}});
        r.source().Script(engine::FetchOutcome::Success);
        r.FetchDataAsync();
        r.source().WaitForFetch();
        const nlohmann::json format = {{"load_latency", 0.05}, {"show_duration", 1.0}};
        std::ofstream(dir / "ads.json") << nlohmann::json{
            {"init_latency", 0.0},
            {"interstitial", format},
            {"rewarded_video", format},
            {"banner", format},
            {"app_open", {{"fill_rate", 0.0}}}}.dump();
        ads = engine::GameObject::Create("Ads")->AddComponent<MyGame::AdsManager>();
        ads->Init();
        Frames(5, 1.0 / 60.0);
        ASSERT_TRUE(engine::AdMediation::Get().IsInterstitialReady());
    }

    MyGame::AdsManager* ads = nullptr;
};

TEST_P(WaveInterstitialTest, TheListedWaveTriesOneInterstitialInTheBattleFromTheRemoteLevel) {
    const WaveAdCase& c = GetParam();
    User::Instance().Set(PlayingLevel, c.playingLevel);
    MakeAds();
    // Two waves: the third trigger finds band 2 empty and falls back to wave 1.
    UseLevels({Level(c.playingLevel, {{A, int2(1, 8)}, {B, int2(2, 18)}})});
    SetFormation({{A, int2(2, 2)}});
    MakeLevel();
    if (c.inBattle) {
        manager->SetState(GameState::Playing);
        GameEvent::OnStartGame.Invoke();
    }
    engine::LogCapture log;
    map()->SpawnNextWave();
    ASSERT_EQ(map()->Wave, 1);
    map()->SpawnNextWave();
    ASSERT_EQ(map()->Wave, 1) << "band 2 is empty";

    EXPECT_EQ(log.Count("Show inter wave 1"), c.tried ? 1u : 0u);
    EXPECT_EQ(ads->isInterShowing, c.tried);
    EXPECT_EQ(ads->adLocation, c.tried ? "Wave_1" : "");
    EXPECT_EQ(map()->lastWaveShowInter, c.tried ? 1 : -1);
}

INSTANTIATE_TEST_SUITE_P(Rule, WaveInterstitialTest,
                         ::testing::Values(WaveAdCase{"Level3InBattle", 3, true, true},
                                           WaveAdCase{"Level2InBattle", 2, true, false},
                                           WaveAdCase{"Level3InPrepare", 3, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace board_test
