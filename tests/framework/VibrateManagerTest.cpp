/*
 * Checks that the vibration manager applies the player's setting to the haptics backend. A logging
 * backend is installed in place of a real one and records what is played. The setting is read
 * through a static callback when Init runs, so a change takes effect with the next Init, and
 * requests made while haptics are off leave no record.
 */
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/sdk/Haptics.h"
#include "framework/VibrateManager.h"
#include "tests/engine/core/EngineFixture.h"

class VibrateTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto h = std::make_unique<engine::LoggingHaptics>();
        // The raw pointer is taken before ownership moves to Haptics; it stays valid until
        // TearDown replaces the backend.
        haptics = h.get();
        engine::Haptics::Set(std::move(h));
        manager = engine::GameObject::Create("VibrateManager")->AddComponent<VibrateManager>();
    }
    void TearDown() override {
        // The callback is static and may capture a local variable of the test by reference, so it
        // must be cleared before another test can call it.
        VibrateManager::vibrationSetting = nullptr;
        engine::Haptics::Set(nullptr);
        EngineTest::TearDown();
    }
    engine::LoggingHaptics* haptics = nullptr;
    VibrateManager* manager = nullptr;
};

TEST_F(VibrateTest, SettingSwitchesHapticsAtOnce) {
    int setting = 1;
    VibrateManager::vibrationSetting = [&] { return setting; };
    manager->Init();
    EXPECT_TRUE(haptics->hapticsActive());
    manager->Haptic(engine::HapticType::LightImpact);
    ASSERT_EQ(haptics->played().size(), 1u);
    const auto& played = haptics->played().front();
    EXPECT_EQ(played.type, engine::HapticType::LightImpact);
    EXPECT_TRUE(played.options.alsoRumble);
    EXPECT_FALSE(played.options.fallbackToVibrate);
    EXPECT_EQ(played.options.controllerId, -1);
    EXPECT_EQ(played.options.host, manager);

    setting = 0;  // the player turns vibration off
    manager->Init();
    EXPECT_FALSE(haptics->hapticsActive());
    manager->Haptic(engine::HapticType::HeavyImpact);
    // Still one: the heavy impact was dropped, not queued for later.
    EXPECT_EQ(haptics->played().size(), 1u);

    setting = 2;  // anything but 1 is off
    manager->Init();
    EXPECT_FALSE(haptics->hapticsActive());
}

TEST_F(VibrateTest, WithoutAProfileVibrationIsOn) {
    // Switched off first, so the true below can only come from Init, which here runs with no
    // callback set.
    haptics->SetHapticsActive(false);
    manager->Init();
    EXPECT_TRUE(haptics->hapticsActive());
}
