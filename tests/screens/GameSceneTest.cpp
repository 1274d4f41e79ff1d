// The game screen's start and Init: level text, the gift after a lost level, the bonus level,
// notice dots, the screen shapes and Play.
#include <string>
#include <vector>

#include "board/LevelPrefab.h"
#include "data/ShopManager.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/Content.h"
#include "framework/NumberUtils.h"
#include "screens/PopupManager.h"
#include "screens/PopupSetting.h"
#include "screens/UiKit.h"
#include "services/FirebaseRemote.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

using enum ItemID;

// Enemies whose rows open these waves: rows 8, 18, 28 and 38 are the first four waves.
LevelData LevelWithWaves(int level, int waves) {
    std::vector<std::pair<ItemID, int2>> enemies;
    for (int w = 0; w < waves; ++w) enemies.emplace_back(A, int2(2, 8 + 10 * w));
    LevelData d;
    d.level = level;
    // quanIDs and quanSlots are parallel lists: entry i of the second is the cell of the unit at
    // entry i of the first. Both are pushed in the same pass so they stay the same length and in
    // the same order.
    for (auto& [id, cell] : enemies) {
        d.doiHinh.quanIDs.push_back(id);
        d.doiHinh.quanSlots.push_back(cell);
    }
    return d;
}

// The level is a zero-based index while the expected text counts from one, so index 2 reads "LEVEL
// 3". The text is written out whole so that the wave count is checked along with it.
struct LevelTextCase {
    const char* name;
    int level;
    int waves;
    std::string expected;
};

class LevelTextTest : public GameSceneTest, public ::testing::WithParamInterface<LevelTextCase> {};

TEST_P(LevelTextTest, InitWritesTheLevelAndItsFirstWave) {
    const LevelTextCase& c = GetParam();
    // The level data and the playing level go in before the scene is made, because the texts
    // checked below are those that are there as soon as MakeScene returns.
    UseLevels({LevelWithWaves(c.level, c.waves)});
    User::Instance().Set(PlayingLevel, c.level);
    SetGold(12500);
    MakeScene();
    EXPECT_EQ(TextOf(screen->txtLevel), c.expected);
    // The expected gold goes through the same NumberUtils::ToKMB, so this checks the amount and
    // the use of that format, not the wording the format produces.
    EXPECT_EQ(TextOf(screen->txtGold), NumberUtils::ToKMB(12500));
    // This is the state before a battle: Play and the gold are up, while Pause and the progress
    // display are down. The Play test further on checks that Pause and the progress display come
    // up once the battle starts.
    EXPECT_TRUE(Shown(screen->btnPlay.get()));
    EXPECT_FALSE(Shown(screen->btnPause.get()));
    EXPECT_FALSE(Shown(screen->levelProgressObject->transform()));
    EXPECT_TRUE(Shown(screen->goldBG->transform()));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelTextTest,
                         ::testing::Values(LevelTextCase{"First", 0, 1, "LEVEL 1 - Wave 1/1"},
                                           LevelTextCase{"ThirdOfFour", 2, 4, "LEVEL 3 - Wave 1/4"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bonus flag changes three things at once, checked in turn: the title, the buttons that are
// offered, and what the buy handler does.
TEST_F(GameSceneTest, ABonusLevelShowsItsNameAndNoBuyRevivalOrPlayButtons) {
    TutorialDone();
    LevelBonusData bonus;
    bonus.level = 0;
    bonus.levelBonusDoiHinh.quanIDs = {A, A, A};
    // Two of the units stand on row 2 and one on row 8, the row LevelWithWaves uses for a first
    // wave, so the bonus formation has units on both sides.
    bonus.levelBonusDoiHinh.quanSlots = {int2(0, 2), int2(2, 2), int2(2, 8)};
    UseLevels({Level(0, {{A, int2(2, 8)}})}, {bonus});
    SetGold(5000);
    MakeScene(true);
    ASSERT_TRUE(manager->isLevelBonus);
    // A fallen melee hero is entered by hand and the screen refreshed. Without one, the free
    // revival buttons could be hidden merely because there is nobody to revive, and the check
    // below would prove less.
    screen->meeleHeroDeadID.emplace_back(A, int2(1, 1));
    screen->Refresh();
    EXPECT_EQ(TextOf(screen->txtLevel), "Level Bonus");
    for (const auto* b : {&screen->btnBuyMeele, &screen->btnBuyRange, &screen->btnPlay,
                          &screen->btnBuyMeeleFree, &screen->btnBuyRangerFree})
        EXPECT_FALSE(Shown(b->get())) << (*b)->gameObject()->name();
    // The handler is called directly, since its button is hidden. The gold staying at 5000 shows
    // that the purchase itself is refused and not only its button taken away.
    screen->OnBuyMeele();
    EXPECT_EQ(Gold(), 5000);
    // Its battle starts at once: the connectivity check never applies to a bonus level.
    screen->OnStart();
    EXPECT_EQ(manager->state(), GameState::Playing);
}

// The gift: its multiplier and its draw from the engine's generator, in that order.
struct GiftCase {
    const char* name;
    bool lastLevelWon;
    int level;
    int draw;  // the 0 to 99 draw that places the button
};

// QuaBay draws from the engine's global generator, so each case picks a seed that leads to the
// draw it wants. The search repeats QuaBay's draws, and if their order, number or bounds change,
// SeedFor must change with them.
class GiftTest : public GameSceneTest, public ::testing::WithParamInterface<GiftCase> {
protected:
    // A seed whose two draws, as the gift makes them, end with this one.
    static uint64_t SeedFor(int draw) {
        // Seeds are tried one by one from 1. Each try restarts the generator, so the result
        // depends on the seed alone and not on the draws of earlier tries.
        for (uint64_t seed = 1; seed < 100000; ++seed) {
            engine::Random::InitState(seed);
            // The multiplier's draw is made and thrown away. It moves the generator on, so leaving
            // it out would compare the wanted value with the first draw instead of the second.
            engine::Random::Range(2, 5);
            if (engine::Random::Range(0, 100) == draw) return seed;
        }
        // ADD_FAILURE does not stop the test, so a value is still returned. The caller goes on
        // with seed 0, but the test is already marked as failed.
        ADD_FAILURE() << "no seed draws " << draw;
        return 0;
    }
};

TEST_P(GiftTest, AfterALossTheGiftIsWorthItsLevelTimesItsMultiplierOnTheDrawnSide) {
    const GiftCase& c = GetParam();
    User::Instance().Set(PlayingLevel, c.level);
    UseLevels({LevelWithWaves(c.level, 1)});
    MakeScene();
    GameManager::isWinning = c.lastLevelWon;
    // The generator is seeded right before QuaBay and after MakeScene, because a draw made in
    // between would shift the two that the seed was chosen for.
    engine::Random::InitState(SeedFor(c.draw));
    screen->QuaBay();
    // The integer Range leaves out its upper bound, so Range(2, 5) gives 2, 3 or 4.
    EXPECT_GE(screen->randomReward, 2);
    EXPECT_LE(screen->randomReward, 4);
    // At level index 4 the base is 4 * 200 + 1000 = 1800, so a multiplier of 3 makes a gift of
    // 5400. At index 0 the base is the bare 1000. The sum is checked before the branch, so it has
    // to be worked out after a won level too.
    EXPECT_EQ(screen->quaGold, (c.level * 200 + 1000) * screen->randomReward);
    // After a win neither side may show, and the case ends here: the draw and the gift's text are
    // only checked for a lost level.
    if (c.lastLevelWon) {
        EXPECT_FALSE(Shown(screen->conQuaLeft.get()));
        EXPECT_FALSE(Shown(screen->conQuaRight.get()));
        return;
    }
    EXPECT_EQ(screen->randomIndex, c.draw);
    // The middle value belongs to the left side: 50 goes left and 51 goes right, so 0 to 50 are
    // left and 51 to 99 are right. The cases take both ends of the range and both sides of this
    // border.
    const bool left = c.draw <= 50;
    EXPECT_EQ(Shown(screen->conQuaLeft.get()), left);
    EXPECT_EQ(Shown(screen->conQuaRight.get()), !left);
    EXPECT_EQ(TextOf(left ? screen->conQuaLeftText : screen->conQuaRightText),
              NumberUtils::ToKMB(screen->quaGold));
}

INSTANTIATE_TEST_SUITE_P(Gifts, GiftTest,
                         ::testing::Values(GiftCase{"Won", true, 3, 10}, GiftCase{"LostDraw0", false, 0, 0},
                                           GiftCase{"LostDraw50", false, 4, 50},
                                           GiftCase{"LostDraw51", false, 4, 51},
                                           GiftCase{"LostDraw99", false, 12, 99}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, TheFirstGameSceneOfARunShowsNoGift) {
    MakeScene();
    EXPECT_FALSE(Shown(screen->conQuaLeft.get()));
    EXPECT_FALSE(Shown(screen->conQuaRight.get()));
    EXPECT_FALSE(Shown(screen->quaBox.get()));
}

TEST_F(GameSceneTest, PlayStartsTheBattleAtOnceWithTheConnectivityCheckOff) {
    // The rest of the test holds only with the check off, so it stops here if the setting says
    // otherwise instead of failing later for a less obvious reason.
    ASSERT_FALSE(FirebaseRemote::Instance().GetCheckInternet());
    TutorialDone();
    SetFormation({{A, int2(1, 2)}, {C, int2(3, 2)}});
    MakeScene();
    int starts = 0;
    // The listener writes to starts by reference. The subscription is declared after the counter,
    // so it is destroyed first and does not outlive what it writes to.
    engine::Subscription s = GameEvent::OnStartGame.AddListener([&] { ++starts; });
    Click(screen->btnPlay);
    EXPECT_EQ(manager->state(), GameState::Playing);
    EXPECT_EQ(starts, 1);
    // The units are listed in the order of the formation, so A at (1, 2) comes before C at (3, 2).
    EXPECT_EQ(screen->playerUnitIDs, (std::vector<ItemID>{A, C}));
    EXPECT_TRUE(Shown(screen->btnPause.get()));
    EXPECT_TRUE(Shown(screen->levelProgressObject->transform()));
    // Pause and the progress display are checked in the same frame as the click. The preparation
    // buttons are checked only after two more frames, so the screen may take those to hide them.
    Frames(2, 1.0 / 60.0);
    // The battle hides what only the preparation uses.
    EXPECT_FALSE(Shown(screen->btnPlay.get()));
    EXPECT_FALSE(Shown(screen->btnBuyMeele.get()));
    EXPECT_TRUE(Shown(screen->btnSetting.get()));
}

struct NoticeCase {
    const char* name;
    int level;
    bool cardDot;
};

class NoticeTest : public GameSceneTest, public ::testing::WithParamInterface<NoticeCase> {};

// The cases close in on the border: index 3 still has no dot and index 4 has one. The other two
// dots must stay off at every level listed.
TEST_P(NoticeTest, TheCatalogueDotShowsFromTheLevelTheFirstLockedSkillUnlocksAt) {
    const NoticeCase& c = GetParam();
    User::Instance().Set(PlayingLevel, c.level);
    UseLevels({LevelWithWaves(c.level, 1)});
    MakeScene();
    EXPECT_EQ(Shown(screen->noticeCard->transform()), c.cardDot);
    // Nothing waits in the collection yet; without a shop manager no shop video can be counted.
    EXPECT_FALSE(Shown(screen->noticeCollection->transform()));
    EXPECT_FALSE(Shown(screen->shopNotice->transform()));
}

struct ShopDotCase {
    const char* name;
    int level;
    int watched;
    bool dot;
};

// The dot needs both a level index of at least 2 and videos left for the day. Index 1 with nothing
// watched tests the level alone, while 4 and 5 watched at index 2 test the last video of the day.
class ShopDotTest : public GameSceneTest, public ::testing::WithParamInterface<ShopDotCase> {};

TEST_P(ShopDotTest, TheShopDotShowsFromTheThirdLevelWhileVideosRemainToday) {
    const ShopDotCase& c = GetParam();
    User::Instance().Set(PlayingLevel, c.level);
    UseLevels({LevelWithWaves(c.level, 1)});
    // The manager is made and given its count before the scene, so the dot is already right when
    // the scene is first shown. NoticeTest covers the scene without a manager.
    auto* shop = engine::GameObject::Create("ShopManager")->AddComponent<ShopManager>();
    shop->SetAdsWatchToday(c.watched);
    MakeScene();
    EXPECT_EQ(Shown(screen->shopNotice->transform()), c.dot);
    // The count changes under the open screen: the notice brings the dot up to date.
    shop->SetAdsWatchToday(c.watched < ShopManager::MaxAdsPerDay ? ShopManager::MaxAdsPerDay : 0);
    GameEvent::OnShopNotice.Invoke();
    // The count was just moved to the other side of the limit, so from index 2 on the dot must
    // flip. With 4 watched it was on, the count goes to the maximum and it turns off; with 5
    // watched the count goes to 0 and it turns on. At index 1 it stays off whatever the count.
    EXPECT_EQ(Shown(screen->shopNotice->transform()), c.level >= 2 && !c.dot);
}

INSTANTIATE_TEST_SUITE_P(Days, ShopDotTest,
                         ::testing::Values(ShopDotCase{"Index1", 1, 0, false},
                                           ShopDotCase{"Index2None", 2, 0, true},
                                           ShopDotCase{"Index2Four", 2, 4, true},
                                           ShopDotCase{"Index2Five", 2, 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first locked skill unlocks at level 5, that is index 4.
INSTANTIATE_TEST_SUITE_P(Levels, NoticeTest,
                         ::testing::Values(NoticeCase{"Index0", 0, false}, NoticeCase{"Index2", 2, false},
                                           NoticeCase{"Index3", 3, false}, NoticeCase{"Index4", 4, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, TheCatalogueCountsAsOpenedOnlyWhenItOpens) {
    // At the level the first skill unlocks at, with no catalogue popup in this build.
    User::Instance().Set(PlayingLevel, 4);
    UseLevels({LevelWithWaves(4, 1)});
    // The manager is there to be asked, so the screen gets as far as trying to open the catalogue.
    // The profile flag must follow the popup really opening, not the attempt.
    engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
    MakeScene();
    EXPECT_FALSE(User::Instance().IsOpenPopupCard());
}

// Shrunk buttons and the wide view are separate answers. At 1536 by 2048, a ratio of 0.75, the
// buttons shrink but the view stays; at 1080 by 2340, about 0.46, both change; at 1080 by 1920,
// about 0.56, neither does.
struct ShapeCase {
    const char* name;
    int width, height;
    bool scaled;
    bool wideView;
};

class ScreenShapeTest : public GameSceneTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(ScreenShapeTest, TabletsAndTallPhonesShrinkTheMainButtons) {
    const ShapeCase& c = GetParam();
    // The resolution is set before the scene is made, because the shape is expected to be taken
    // into account by the time MakeScene returns.
    engine::Screen::SetResolution(c.width, c.height);
    MakeScene();
    // The shrunk size is read from the screen's own scale, so that value can be tuned without
    // touching this test.
    const glm::vec3 expected = c.scaled ? screen->scale : glm::vec3(1.0f);
    for (const auto* b : {&screen->btnBuyMeele, &screen->btnPlay, &screen->btnBuyRange}) {
        const glm::vec3 s = (*b)->transform()->localScale();
        EXPECT_FLOAT_EQ(s.x, expected.x);
        EXPECT_FLOAT_EQ(s.y, expected.y);
    }
    // The exact comparison works because 101 has an exact float value. For the other shapes it
    // says only that the view is not 101, not what it is.
    EXPECT_EQ(screen->mainCamera->fieldOfView() == 101.0f, c.wideView);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenShapeTest,
                         ::testing::Values(ShapeCase{"Phone", 1080, 1920, false, false},
                                           ShapeCase{"TallPhone", 1080, 2340, true, true},
                                           ShapeCase{"Tablet", 1536, 2048, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSceneTest, ProfileChangesReachTheTexts) {
    MakeScene();
    SetGold(2500);
    EXPECT_EQ(TextOf(screen->txtGold), NumberUtils::ToKMB(2500));
    // A change of level under an open screen writes the short form "Level 7" for index 6, not the
    // "LEVEL 7 - Wave 1/n" form that Init writes.
    User::Instance().Set(PlayingLevel, 6);
    EXPECT_EQ(TextOf(screen->txtLevel), "Level 7");
    // With the bonus flag up, a change of level must leave the text alone: index 7 would otherwise
    // read "Level 8". The flag is static, so it has to be set before the profile change that is to
    // be ignored.
    GameManager::isPlayLevelBonus = true;
    User::Instance().Set(PlayingLevel, 7);
    EXPECT_EQ(TextOf(screen->txtLevel), "Level 7") << "the next start plays a bonus level";
}

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// The handler is kept as a pointer to a member function, so one test body can drive both buttons.
// They open the same popup and differ only in its title.
struct SettingCase {
    const char* name;
    void (GameScene::*open)();
    const char* title;
};

class SettingButtonTest : public GameSceneTest, public ::testing::WithParamInterface<SettingCase> {};

TEST_P(SettingButtonTest, OpensTheSettingsPopupWithItsTitle) {
    std::vector<Kestor::GameCore::Content::Item> items;
    items.emplace_back(PopupSetting::CreateTemplate());
    // The content holds the settings template alone, and it exists before the button handler runs,
    // since the popup manager needs a template to open the popup from.
    engine::GameObject::Create("Content")->AddComponent<Kestor::GameCore::Content>(std::move(items));
    engine::Canvas* canvas = UiKit::ScreenCanvas("PopupCanvas", 20);
    auto* popupsGo = engine::GameObject::Create<engine::RectTransform>("Popups", canvas->transform());
    auto* manager = popupsGo->AddComponent<PopupManager>();
    // The manager gets its canvas before anything is opened. This test puts the popup world
    // together by hand and builds only the screen, without MakeScene.
    manager->canvas = canvas;
    GameScene* s = GameSceneLayout::BuildScreen();
    Frames(1, 1.0 / 60.0);
    (s->*GetParam().open)();
    auto* popup = manager->GetPopup<PopupSetting>(PopupID::PopupSetting);
    // The pointer is used for the title below, so a missing popup has to stop the test here.
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(manager->IsPopupActive(PopupID::PopupSetting));
    EXPECT_EQ(TextOf(popup->txtTitle), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Buttons, SettingButtonTest,
                         ::testing::Values(SettingCase{"Setting", &GameScene::OnSetting, "Setting"},
                                           SettingCase{"Pause", &GameScene::OnPause, "Pause"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
