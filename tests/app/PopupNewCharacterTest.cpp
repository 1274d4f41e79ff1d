// The new-hero popup in the loaded game scene, opened as the battle controller opens it after a
// merge makes a hero the player had not unlocked: the bonus by level, the video button only after
// the first-level tutorial, and a payout whose whole sum is the player's before the coins fly.
#include <string>
#include <vector>

#include "board/IPopupHost.h"
#include "data/CharacterData.h"
#include "data/TutID.h"
#include "data/User.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/NumberUtils.h"
#include "screens/PopupNewCharacter.h"
#include "tests/app/GameSceneAppFixture.h"

namespace app_test {
namespace {

class PopupNewCharacterTest : public GameSceneAppTest {
protected:
    // Opened for hero B and shown.
    PopupNewCharacter* Open() {
        manager->popups->OpenPopupNewCharacter(ItemID::B);
        Frames(30, kDt);
        return popups->GetPopup<PopupNewCharacter>(PopupID::PopupNewCharacter);
    }
    bool IsOpen() const { return popups->IsPopupActive(PopupID::PopupNewCharacter); }
    static int Gold() { return User::Instance()[ItemID::Gold]; }
    std::string GoldText() const { return screen->txtGold->text(); }
};

struct BonusCase {
    const char* name;
    int level;
    bool tutorialDone;
    const char* bonus;
    bool videoButton;
};

class BonusTest : public PopupNewCharacterTest, public ::testing::WithParamInterface<BonusCase> {};

TEST_P(BonusTest, TheBonusGrowsWithTheLevelAndNeedsTheFirstTutorialDone) {
    const BonusCase& c = GetParam();
    User::Instance().Set(ItemID::PlayingLevel, c.level);
    LoadGameScene(c.tutorialDone);
    PopupNewCharacter* p = Open();
    ASSERT_TRUE(p && IsOpen());
    EXPECT_EQ(p->txtTitle->text(), "New Character");
    EXPECT_EQ(p->goldAdsTxt->text(), c.bonus);
    EXPECT_EQ(p->btnAds->gameObject()->activeSelf(), c.videoButton);
    ASSERT_TRUE(p->heroData);
    EXPECT_EQ(p->atkTxt->text(), std::to_string(p->heroData->baseAtk));
    EXPECT_EQ(p->hpText->text(), std::to_string(p->heroData->baseHP));
    EXPECT_TRUE(p->skeletonGraphic) << "the hero shows";
}

INSTANTIATE_TEST_SUITE_P(Levels, BonusTest,
                         ::testing::Values(BonusCase{"Level0", 0, true, "5000", true},
                                           BonusCase{"Level10", 10, true, "15000", true},
                                           BonusCase{"DuringTheTutorial", 0, false, "5000", false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PopupNewCharacterTest, AWatchedVideoPaysTheWholeBonusAtOnceInFiveLandedParts) {
    UseVideos("complete");
    LoadGameScene();
    const int before = Gold();
    PopupNewCharacter* p = Open();
    ASSERT_TRUE(p);
    p->btnAds->onClick.Invoke();
    // The reward arrives when the video ends; the coins then fly.
    int frames = 0;
    while (Gold() == before && frames++ < 300) Frames(1, kDt);
    EXPECT_EQ(Gold(), before + 5000) << "the whole sum before the first coin lands";
    EXPECT_EQ(GoldText(), NumberUtils::ToKMB(before)) << "the counter rises as they land";
    // Every value the counter shows while the coins land: five parts of 1000.
    std::vector<std::string> shown{GoldText()};
    for (int i = 0; i < 60 * 5; ++i) {
        Frames(1, kDt);
        if (GoldText() != shown.back()) shown.push_back(GoldText());
    }
    std::vector<std::string> expected;
    for (int part = 0; part <= 5; ++part) expected.push_back(NumberUtils::ToKMB(before + part * 1000));
    EXPECT_EQ(shown, expected);
    EXPECT_EQ(Gold(), before + 5000) << "paid once";
    EXPECT_GT(audio->PlayCount("Coin"), 0);
    EXPECT_FALSE(IsOpen()) << "it closes after the payout";
}

TEST_F(PopupNewCharacterTest, NoVideoShowsTheNoticeAndPaysNothing) {
    UseVideos("");
    LoadGameScene();
    const int before = Gold();
    PopupNewCharacter* p = Open();
    ASSERT_TRUE(p);
    p->btnAds->onClick.Invoke();
    Frames(30, kDt);
    EXPECT_TRUE(popups->IsPopupActive(PopupID::PopupNotice));
    EXPECT_TRUE(IsOpen());
    EXPECT_EQ(Gold(), before);
    p->btnCool->onClick.Invoke();
    Frames(60, kDt);
    EXPECT_FALSE(IsOpen());
    EXPECT_EQ(Gold(), before);
}

}  // namespace
}  // namespace app_test
