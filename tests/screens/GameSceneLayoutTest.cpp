// The game screen as laid out in code: the images and sounds it names exist, and every button takes
// a tap where it is drawn, shows its pressed state and lies on the screen clear of the others.
#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "board/BoardTemplates.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "screens/PopupTemplates.h"
#include "tests/screens/GameSceneFixture.h"

namespace screens_test {
namespace {

using enum ItemID;

class GameSceneLayoutTest : public GameSceneTest {
protected:
    void TearDown() override {
        // The image test fills this global library, and the next test must not find those sprites
        // already there.
        engine::SpriteLibrary::Clear();
        GameSceneTest::TearDown();
    }
    // Every button of the screen that shows, with a hero waiting for each revival button.
    void MakeBusyScene() {
        TutorialDone();
        SetGold(100000);
        // One hero only, so there are free cells and the buy buttons show as well as the revival
        // ones.
        SetFormation({{A, int2(2, 1)}});
        MakeScene();
        // Added after the scene is made, directly to the screen's lists, so the icons and buttons
        // need the explicit update that follows.
        screen->meeleHeroDeadID.emplace_back(C, int2(0, 2));
        screen->rangerHeroDeadID.emplace_back(screen->rangeID, int2(0, 0));
        screen->ShowFreeIcons();
        screen->Refresh();
    }
    std::vector<engine::Button*> ShownButtons() const {
        std::vector<engine::Button*> out;
        for (engine::Button* b : screen->gameObject()->GetComponentsInChildren<engine::Button>(false))
            if (b->gameObject()->activeInHierarchy()) out.push_back(b);
        return out;
    }
    // Lower-left and upper-right corners on the screen.
    static std::pair<glm::vec2, glm::vec2> ScreenRect(const engine::Button* b) {
        // The button must lie under a canvas, since the conversion to screen points goes through
        // that canvas's root.
        const auto corners = engine::RectTransform::Of(b->transform())->GetWorldCorners();
        const engine::Canvas* canvas = nullptr;
        for (engine::Transform* t = b->transform(); t && !canvas; t = t->parent())
            canvas = t->gameObject()->GetComponent<engine::Canvas>();
        // The bounds start inside out, so the first corner replaces both of them.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const glm::vec3& c : corners) {
            const glm::vec3 p = canvas->rootCanvas()->WorldToScreenPoint(c);
            lo = glm::min(lo, glm::vec2(p));
            hi = glm::max(hi, glm::vec2(p));
        }
        return {lo, hi};
    }
};

TEST_F(GameSceneLayoutTest, EveryImageAndSoundTheScreenNamesIsGenerated) {
    MakeBusyScene();
    // Only names are collected here. The art is registered further down, so a name that nothing
    // generates shows up as missing.
    std::set<std::string> sprites = PopupTemplates::SpritesNamed({screen->gameObject()});
    // The price icon's other mode.
    SetGold(0);
    for (const std::string& s : PopupTemplates::SpritesNamed({screen->gameObject()})) sprites.insert(s);
    // Guards the loop below, which would pass without checking anything if no names had been
    // found.
    ASSERT_GT(sprites.size(), 10u);
    art::RegisterGameArt();
    for (const std::string& name : sprites) EXPECT_TRUE(engine::SpriteLibrary::Contains(name)) << name;

    std::set<std::string> sounds;
    for (const auto& r : art::GameSoundRecipes()) sounds.insert(r.name);
    for (const auto& r : art::GameMusicRecipes()) sounds.insert(r.name);
    // Sounds are played by name from code, so no scene object lists them and they have to be
    // spelled out here.
    for (const char* name : {"BtnClick", "Spawn", "SpawnQua", "Battle", "Menu"})
        EXPECT_TRUE(sounds.count(name)) << name;
}

TEST_F(GameSceneLayoutTest, ShownButtonsLieOnTheScreenAndClearOfEachOther) {
    MakeBusyScene();
    const std::vector<engine::Button*> buttons = ShownButtons();
    // Fails if buttons are missing from the busy scene, as a short list would make the overlap
    // check pass too easily.
    ASSERT_GE(buttons.size(), 9u);
    for (size_t i = 0; i < buttons.size(); ++i) {
        const auto [lo, hi] = ScreenRect(buttons[i]);
        const std::string name = buttons[i]->gameObject()->name();
        EXPECT_GE(lo.x, 0.0f) << name;
        EXPECT_GE(lo.y, 0.0f) << name;
        EXPECT_LE(hi.x, 1080.0f) << name;
        EXPECT_LE(hi.y, 1920.0f) << name;
        // Starting after i compares each pair once and never a button with itself.
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const auto [lo2, hi2] = ScreenRect(buttons[j]);
            // The comparisons are strict, so buttons that only share an edge do not overlap: spans
            // 0 to 100 and 100 to 200 fail on 100 < 100.
            const bool overlap = lo.x < hi2.x && lo2.x < hi.x && lo.y < hi2.y && lo2.y < hi.y;
            EXPECT_FALSE(overlap) << name << " and " << buttons[j]->gameObject()->name();
        }
    }
}

TEST_F(GameSceneLayoutTest, EveryShownButtonDarkensWhilePressed) {
    MakeBusyScene();
    for (engine::Button* b : ShownButtons()) {
        const glm::vec2 p = ScreenPoint(b);
        // The press is held across a frame, because the state and the tint are updated when the
        // frame handles input.
        input.Press(p.x, p.y);
        Frames(1, 1.0 / 60.0);
        EXPECT_TRUE(b->isPressed()) << b->gameObject()->name();
        // Without a target graphic there is nothing to darken, and the next line would read
        // through a null pointer.
        ASSERT_NE(b->targetGraphic(), nullptr);
        const engine::Color tint = b->targetGraphic()->tint();
        EXPECT_LT(tint.r, 1.0f) << b->gameObject()->name();
        // Let go over the empty middle of the board: no click.
        input.MoveTo(540.0f, 900.0f).Release();
        Frames(1, 1.0 / 60.0);
        EXPECT_FALSE(b->isPressed());
        // The tint must be fully back within the frame of the release, ready for the next button.
        EXPECT_FLOAT_EQ(b->targetGraphic()->tint().r, 1.0f) << b->gameObject()->name();
    }
}

// Declared ahead because the case's check takes the test as an argument, while the test class
// takes the case as its parameter.
class LayoutTapTest;
struct TapCase {
    const char* name;
    std::function<engine::Button*(GameScene&)> button;
    std::function<void(LayoutTapTest&)> check;
};

// The checks are free lambdas and cannot reach the fixture's protected members, so this class
// opens the few they need.
class LayoutTapTest : public GameSceneLayoutTest, public ::testing::WithParamInterface<TapCase> {
public:
    size_t formationBefore = 0;
    size_t Formation() const { return FormationSize(); }
    GameManager* Manager() const { return manager; }
    GameScene* Screen() const { return screen; }
};

TEST_P(LayoutTapTest, ATapOnTheButtonDoesItsAction) {
    MakeBusyScene();
    // Taken after the scene is built and before the tap, so the buying checks can ask for exactly
    // one more hero.
    formationBefore = FormationSize();
    engine::Button* b = GetParam().button(*screen);
    // A tap on a hidden button would do nothing, and the check after it would blame the action.
    ASSERT_TRUE(Shown(b));
    // Goes through real hit testing, so a button covered by another widget or drawn away from its
    // touch area fails here.
    Tap(b);
    GetParam().check(*this);
}

// Each case pairs the button to tap with the effect it must have, which catches two buttons wired
// to each other's action.
INSTANTIATE_TEST_SUITE_P(
    Buttons, LayoutTapTest,
    ::testing::Values(TapCase{"Play", [](GameScene& s) { return s.btnPlay.get(); },
                              [](LayoutTapTest& t) { EXPECT_EQ(t.Manager()->state(), GameState::Playing); }},
                      TapCase{"BuyMelee", [](GameScene& s) { return s.btnBuyMeele.get(); },
                              [](LayoutTapTest& l) {
                                  EXPECT_EQ(l.Formation(), l.formationBefore + 1);
                                  EXPECT_EQ(User::Instance().doiHinh().quanIDs.back(), l.Screen()->meeleID);
                              }},
                      TapCase{"BuyRanged", [](GameScene& s) { return s.btnBuyRange.get(); },
                              [](LayoutTapTest& l) {
                                  EXPECT_EQ(l.Formation(), l.formationBefore + 1);
                                  EXPECT_EQ(User::Instance().doiHinh().quanIDs.back(), l.Screen()->rangeID);
                              }},
                      TapCase{"ReviveMelee", [](GameScene& s) { return s.btnBuyMeeleFree.get(); },
                              [](LayoutTapTest& l) {
                                  EXPECT_TRUE(l.Screen()->meeleHeroDeadID.empty());
                                  // C is the hero that the busy scene puts in the melee waiting
                                  // list.
                                  EXPECT_EQ(User::Instance().doiHinh().quanIDs.back(), C);
                              }},
                      TapCase{"ReviveRanged", [](GameScene& s) { return s.btnBuyRangerFree.get(); },
                              [](LayoutTapTest& l) { EXPECT_TRUE(l.Screen()->rangerHeroDeadID.empty()); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test

namespace screens_test {
namespace {

// Screen size in pixels.
struct FrameCase {
    const char* name;
    int width, height;
};

class BoardFrameTest : public GameSceneTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(BoardFrameTest, ThePlayersRowsAndTheFirstWaveLieBetweenTheBars) {
    const FrameCase& c = GetParam();
    // Comes before the scene is made, so that the layout and the camera are set up for this shape.
    engine::Screen::SetResolution(c.width, c.height);
    MakeScene();
    const engine::Camera& cam = *screen->mainCamera;
    // Screen pixels per unit of the reference layout; it turns the bars' heights into pixels.
    const float unit = GameSceneLayout::ReferenceUnit(c.width, c.height);  // the reference frame fits
    const float bottom = GameSceneLayout::kBottomBar * unit;
    // Screen y grows upwards from the bottom edge, so the top bar is subtracted from the height.
    const float top = static_cast<float>(c.height) - GameSceneLayout::kTopBar * unit;
    auto screenY = [&](int2 cell) {
        return cam.WorldToScreenPoint(map()->SlotAt(cell)->transform()->position()).y;
    };
    // The orthographic size is half the visible height in world units, so height / (2 x size) is
    // pixels per unit. With a size of 10 on a 1920 pixel screen that would be 96.
    const float halfCell =
        0.5f * BoardTemplates::kCellSize.y * static_cast<float>(c.height) / (2.0f * cam.orthographicSize());
    for (int x = 0; x < GridCreator::Width(); ++x) {
        // The lower edge of the first row has to clear the bottom bar, with one pixel allowed for
        // rounding.
        EXPECT_GE(screenY(int2(x, 0)) - halfCell, bottom - 1.0f) << x;
        // For row 7 the centre of the cell is compared, not its upper edge.
        EXPECT_LE(screenY(int2(x, 7)), top) << x;
        const float sx = cam.WorldToScreenPoint(map()->SlotAt(int2(x, 0))->transform()->position()).x;
        EXPECT_GT(sx, 0.0f);
        EXPECT_LT(sx, static_cast<float>(c.width));
    }
}

// Width to height is about 0.56, 0.46 and 0.75: the reference shape, a narrower one and a wider
// one, so the fit is tried in both directions.
INSTANTIATE_TEST_SUITE_P(Shapes, BoardFrameTest,
                         ::testing::Values(FrameCase{"Phone", 1080, 1920}, FrameCase{"TallPhone", 1080, 2340},
                                           FrameCase{"Tablet", 1536, 2048}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace screens_test
