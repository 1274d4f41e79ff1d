// The menu scene's tablet test against the battle controller's finer one.
#include <gtest/gtest.h>

#include "board/GameManager.h"
#include "engine/core/Screen.h"
#include "screens/MenuScene.h"
#include "screens/MiniGameScene.h"

namespace {

TEST(MenuSceneTest, ATabletIsAThreeByFourScreenToTwoDecimals) {
    struct Case {
        int width, height;
        bool tablet, tabletToThreeDecimals;
    } cases[] = {
        {1536, 2048, true, true},    // 0.75
        {768, 1024, true, true},     // 0.75
        {1500, 2010, true, false},   // 0.7463: a tablet here, not to the battle controller
        {149, 200, true, false},     // 0.745 rounds up
        {151, 200, true, false},     // 0.755 rounds down
        {147, 200, false, false},    // 0.735
        {153, 200, false, false},    // 0.765
        {1080, 1920, false, false},  // a phone
        {2048, 1536, false, false},  // landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        EXPECT_EQ(MenuScene::IsTablet(c.width, c.height), c.tablet);
        engine::Screen::SetResolution(c.width, c.height);
        EXPECT_EQ(MenuScene::IsTablet(), c.tablet);
        EXPECT_EQ(GameManager::IsTablet(), c.tabletToThreeDecimals);
    }
    engine::Screen::SetResolution(540, 1170);
}

TEST(MenuSceneTest, TheOnlyMiniGameIsVeldaro) {
    EXPECT_EQ(MiniGameScene::scenes, std::vector<SceneName>{SceneName::VeldaroMiniGame});
}

}  // namespace
