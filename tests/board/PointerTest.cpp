// The pointer through the board camera: a real press, drag and release over the cells' colliders,
// and a bonus level's merge line drawn as the pointer passes.
#include <memory>
#include <string>
#include <vector>

#include "board/BoardScene.h"
#include "board/InputManager.h"
#include "engine/core/Input.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "tests/board/BoardFixture.h"

namespace board_test {
namespace {

using enum ItemID;

class PointerTest : public BoardTest {
protected:
    void SetUp() override {
        BoardTest::SetUp();
        engine::Input::SetSource(&script);
        engine::Screen::SetResolution(1080, 1920);
    }
    void TearDown() override {
        engine::Input::Reset();
        BoardTest::TearDown();
    }
    // The board's part of the game scene, as the game builds it.
    void Make(bool bonus) {
        GameManager::isPlayLevelBonus = bonus;
        const BoardScene::Parts parts = BoardScene::Build(&screen, &popups);
        manager = parts.manager;
        camera = parts.camera;
        line = parts.mergeLine;
        Frames(1, 1.0 / 60.0);
    }
    glm::vec2 Screen(int2 cell) const { return glm::vec2(camera->WorldToScreenPoint(CellPoint(cell))); }

    engine::ScriptedInput script;
    engine::Camera* camera = nullptr;
    engine::LineRenderer* line = nullptr;
};

TEST_F(PointerTest, APressFollowsThePointerAndTheDropMerges) {
    UseLevels({Level(0, {{A, int2(2, 9)}})});
    SetFormation({{A, int2(0, 2)}, {A, int2(2, 2)}, {H, int2(4, 0)}});
    Make(false);
    MainCharacter* dragged = UnitAt(int2(0, 2));
    int clicks = 0;
    auto token = GameEvent::OnClickMergeline.AddListener([&] { ++clicks; });
    script.Press(Screen(int2(0, 2)).x, Screen(int2(0, 2)).y).NextFrame();
    script.MoveTo(Screen(int2(2, 2)).x, Screen(int2(2, 2)).y);
    Frames(1, 1.0 / 60.0);
    ASSERT_TRUE(manager->drag.dragging);
    EXPECT_EQ(clicks, 1) << "the hub and the frame loop deliver the press once";
    EXPECT_EQ(manager->drag.dragSlot.get(), CellAt(int2(0, 2)));
    EXPECT_FALSE(dragged->canHit);
    Frames(1, 1.0 / 60.0);
    // Over the equal hero: that cell lights up and the hero follows the pointer.
    EXPECT_EQ(manager->drag.nextSlot.get(), CellAt(int2(2, 2)));
    EXPECT_TRUE(CellAt(int2(2, 2))->highlight->activeSelf());
    EXPECT_NEAR(dragged->transform()->position().x, CellPoint(int2(2, 2)).x, 0.01f);
    script.Release();
    Frames(2, 1.0 / 60.0);
    EXPECT_EQ(UnitAt(int2(2, 2))->id, B);
    EXPECT_EQ(UnitAt(int2(0, 2)), nullptr);
    EXPECT_FALSE(CellAt(int2(2, 2))->highlight->activeSelf());
    EXPECT_FALSE(manager->drag.dragging);
}

TEST_F(PointerTest, ACellWithAnotherHeroStaysUnlitButTheDropSwaps) {
    UseLevels({Level(0, {{A, int2(2, 9)}})});
    SetFormation({{A, int2(0, 2)}, {H, int2(2, 2)}});
    Make(false);
    script.Press(Screen(int2(0, 2)).x, Screen(int2(0, 2)).y).NextFrame();
    script.MoveTo(Screen(int2(2, 2)).x, Screen(int2(2, 2)).y).NextFrame();
    Frames(2, 1.0 / 60.0);
    EXPECT_FALSE(CellAt(int2(2, 2))->highlight->activeSelf());
    script.Release();
    Frames(2, 1.0 / 60.0);
    EXPECT_EQ(UnitAt(int2(2, 2))->id, A);
    EXPECT_EQ(UnitAt(int2(0, 2))->id, H);
}

TEST_F(PointerTest, TheMergeLineIsDrawnAsThePointerPasses) {
    LevelBonusData bonus;
    bonus.levelBonusDoiHinh.quanIDs = {A, A, A, H, Boss_meo_1};
    bonus.levelBonusDoiHinh.quanSlots = {int2(0, 2), int2(1, 2), int2(2, 2), int2(4, 2), int2(2, 9)};
    UseLevels({Level(0, {{A, int2(2, 9)}})}, {bonus});
    Make(true);
    script.Press(Screen(int2(0, 2)).x, Screen(int2(0, 2)).y).NextFrame();
    for (int x : {0, 1, 2, 3, 4}) script.MoveTo(Screen(int2(x, 2)).x, Screen(int2(x, 2)).y).NextFrame();
    Frames(6, 1.0 / 60.0);
    // Three heroes on the line, and its free end at the pointer.
    EXPECT_EQ(manager->drag.mergeList.size(), 3u);
    EXPECT_EQ(line->positionCount(), 4);
    EXPECT_TRUE(line->gameObject()->activeSelf());
    EXPECT_FALSE(CellAt(int2(4, 2))->highlight->activeSelf()) << "another hero does not join";
    script.Release();
    Frames(1, 1.0 / 60.0);
    EXPECT_EQ(UnitAt(int2(2, 2))->id, C);
    EXPECT_EQ(line->positionCount(), 0);
    Frames(40, 1.0 / 60.0);
    EXPECT_EQ(manager->state(), GameState::Playing);
}

}  // namespace
}  // namespace board_test
