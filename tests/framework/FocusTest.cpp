/*
 * Sends focus and pause signals by hand and records every value AppFocusManager::AppPaused
 * reports, so the tests compare the number of notifications as well as their content.
 */
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "framework/AppFocusManager.h"
#include "tests/engine/core/EngineFixture.h"

class FocusTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        manager = engine::GameObject::Create("AppFocusManager")->AddComponent<AppFocusManager>();
        token = AppFocusManager::AppPaused.AddListener([this](bool paused) { heard.push_back(paused); });
    }
    void TearDown() override {
        // The application signals are static, so they go back to focused and not paused before the
        // engine fixture is taken down.
        engine::Application::RaiseFocus(true);
        engine::Application::RaisePause(false);
        EngineTest::TearDown();
    }
    AppFocusManager* manager = nullptr;
    engine::Subscription token;
    std::vector<bool> heard;
};

TEST_F(FocusTest, FocusLossAndPauseEachRaiseAppPaused) {
    // Focus is inverted on its way through: losing focus (false) and pausing (true) both arrive as
    // true.
    engine::Application::RaiseFocus(false);
    engine::Application::RaisePause(true);
    EXPECT_EQ(heard, (std::vector<bool>{true, true}));
    EXPECT_TRUE(manager->IsPaused());
    engine::Application::RaiseFocus(true);
    engine::Application::RaisePause(false);
    EXPECT_EQ(heard, (std::vector<bool>{true, true, false, false}));
    EXPECT_FALSE(manager->IsPaused());
}

TEST_F(FocusTest, SettingIsPausedRaisesEvenWithoutChange) {
    manager->SetIsPaused(false);
    // The value is the same, yet a second false must be heard.
    manager->SetIsPaused(false);
    EXPECT_EQ(heard, (std::vector<bool>{false, false}));
    EXPECT_EQ(AppFocusManager::Instance(), manager);
}
