// The catalogue's opening by itself: once, at the level the first skill unlocks at, and only after
// the game screen has set game time, so the paused game comes back at the right speed.
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "screens/CardCellView.h"
#include "screens/PopupCard.h"
#include "screens/PopupManager.h"
#include "screens/SkillCellView.h"
#include "screens/UiKit.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

struct OpeningCase {
    const char* name;
    int playingLevel;
    bool openedBefore;
    bool opens;
    bool bonusLevel = false;
};

class CatalogueOpeningTest : public GameSceneTest {
protected:
    // The game scene as the game builds it, with the catalogue's templates among its popups.
    void MakeSceneWithCatalogue(bool bonus = false) {
        GameManager::isPlayLevelBonus = bonus;
        engine::Canvas* canvas = UiKit::ScreenCanvas("PopupCanvas", 20);
        auto* go = engine::GameObject::Create<engine::RectTransform>("Popups", canvas->transform());
        UiKit::Stretch(engine::RectTransform::Of(go->transform()));
        popupManager = go->AddComponent<PopupManager>();
        popupManager->canvas = canvas;
        screen = GameSceneLayout::BuildScreen();
        screen->sceneName = SceneName::GameScene;
        std::vector<Kestor::GameCore::Content::Item> extra;
        for (engine::GameObject* t :
             {PopupCard::CreateTemplate(), CardCellView::CreateTemplate(), SkillCellView::CreateTemplate()})
            extra.emplace_back(t);
        const BoardScene::Parts board = BoardScene::Build(screen, &popups, std::move(extra));
        manager = board.manager;
        Frames(1, 1.0 / 60.0);
    }

    PopupManager* popupManager = nullptr;
};

class CatalogueOpeningLevelTest : public CatalogueOpeningTest,
                                  public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(CatalogueOpeningLevelTest, OpensOnceAtTheFirstSkillsLevelWithTheGamePaused) {
    const OpeningCase& c = GetParam();
    User::Instance().Set(ItemID::PlayingLevel, c.playingLevel);
    User::Instance().SetIsOpenPopupCard(c.openedBefore);
    LevelBonusData bonus;
    bonus.level = c.playingLevel;
    bonus.levelBonusDoiHinh.quanIDs = {ItemID::A, ItemID::A};
    bonus.levelBonusDoiHinh.quanSlots = {int2(0, 2), int2(2, 8)};
    UseLevels({Level(c.playingLevel, {{ItemID::A, int2(2, 8)}})}, {bonus});
    GameScene::timeScale = 1.0f;
    MakeSceneWithCatalogue(c.bonusLevel);
    ASSERT_EQ(manager->isLevelBonus, c.bonusLevel);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(popupManager->IsPopupActive(PopupID::PopupCard), c.opens);
    EXPECT_EQ(User::Instance().IsOpenPopupCard(), c.opens || c.openedBefore);
    if (!c.opens) {
        EXPECT_EQ(engine::Time::timeScale(), 1.0f);
        return;
    }
    // Opened after the screen set game time: the catalogue's pause holds.
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Frames(30, 1.0 / 60.0);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    popupManager->GetPopup(PopupID::PopupCard)->btnClose->onClick.Invoke();
    Frames(60, 1.0 / 60.0);
    EXPECT_FALSE(popupManager->IsPopupActive(PopupID::PopupCard));
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Levels, CatalogueOpeningLevelTest,
                         ::testing::Values(OpeningCase{"Index4Opens", 4, false, true},
                                           OpeningCase{"Index4OpenedBefore", 4, true, false},
                                           OpeningCase{"Index3", 3, false, false},
                                           OpeningCase{"Index5", 5, false, false},
                                           // The first merge-line tutorial may run there, its blocker
                                           // over every popup: the catalogue waits for the normal level.
                                           OpeningCase{"Index4BonusLevel", 4, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatalogueOpeningTest, TheCardButtonOpensItAtAnyLevel) {
    User::Instance().Set(ItemID::PlayingLevel, 0);
    MakeSceneWithCatalogue();
    ASSERT_FALSE(popupManager->IsPopupActive(PopupID::PopupCard));
    Click(screen->btnCard);
    EXPECT_TRUE(popupManager->IsPopupActive(PopupID::PopupCard));
    EXPECT_FALSE(User::Instance().IsOpenPopupCard()) << "only the opening by itself is recorded";
}

}  // namespace
}  // namespace screens_test
