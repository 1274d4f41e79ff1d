// The watched fight: the stage's camera keeps the whole board in view whatever the screen's shape,
// and dressing the fight leaves its outcome exactly as the bare fight's.
#include <gtest/gtest.h>

#include <memory>

#include "board/GameManager.h"
#include "engine/core/CameraMath.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/NullRenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "framework/ILiveContent.h"
#include "tests/engine/core/EngineFixture.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"
#include "units/MainCharacter.h"
#include "units/Slot.h"

namespace {

// Plays seeded line-up fights through FightScene and checks what FightStage adds to them. One test
// plays the same seed bare and dressed and compares the summaries. Another draws one frame into a
// null backend and projects the recorded cell corners back to the screen. The last samples unit
// positions from a hook while the fight runs. Engine, screen and render backend are reached
// through static calls, so the engine is reset before a scene is built, and the scene is built
// before it is dressed.
class FightStageTest : public EngineTest {};

// Starts from a reset engine, so two calls with the same seed differ only in the dressing. The
// result is held in a local before the second reset, which runs while the scene is still in scope.
FightResult Fight(uint64_t seed, bool dressed) {
    engine::Engine::Reset();
    FightScene scene(FightSetup::LineUp(5, 8, seed));
    scene.Build();
    if (dressed) FightStage::Dress(scene);
    FightResult r = scene.Run();
    engine::Engine::Reset();
    return r;
}

TEST_F(FightStageTest, DressingLeavesTheFightAsItWas) {
    for (uint64_t seed : {2u, 42u}) {
        const FightResult bare = Fight(seed, false);
        const FightResult dressed = Fight(seed, true);
        EXPECT_EQ(bare.Summary(), dressed.Summary()) << "seed " << seed;
    }
}

TEST_F(FightStageTest, TheCameraFramesEveryCellOnAnyScreen) {
    struct Case {
        int width, height;
    };
    // The first two share one aspect ratio (about 0.46) at different sizes; the others are wide
    // (about 1.78) and square.
    const Case cases[] = {{540, 1170}, {270, 585}, {1280, 720}, {600, 600}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        engine::Engine::Reset();
        // Set before the scene is built and dressed, so that both already see this case's screen.
        engine::Screen::SetResolution(c.width, c.height);
        auto null = std::make_shared<engine::NullRenderBackend>();
        engine::RenderSystem::SetBackend(null);
        FightScene scene(FightSetup::LineUp(5, 8, 2));
        scene.Build();
        FightStage::Dress(scene);
        ASSERT_EQ(engine::Camera::main(), engine::Camera::allCameras().front());
        Frames(1, 1.0 / 60);

        const engine::FrameInfo& info = null->lastFrameInfo();
        ASSERT_EQ(info.views.size(), 1u);
        int cells = 0;
        // Each extreme starts at the far end of the screen, so the first corner projected replaces
        // it.
        float lowest = static_cast<float>(c.height), highest = 0.0f, left = static_cast<float>(c.width);
        for (const engine::DrawItem& item : null->lastFrame()) {
            if (item.sprite != FightStage::kCellPlayerLook && item.sprite != FightStage::kCellEnemyLook)
                continue;
            ++cells;
            for (const glm::vec3& corner : item.quad) {
                // Uses the camera parameters recorded with the frame, so the check matches what
                // was drawn and not a later camera state.
                const glm::vec3 s = engine::camera::WorldToScreenPoint(info.views[0].params, corner);
                EXPECT_GE(s.x, 0.0f);
                EXPECT_LE(s.x, static_cast<float>(c.width));
                EXPECT_GE(s.y, 0.0f);
                EXPECT_LE(s.y, static_cast<float>(c.height));
                lowest = std::min(lowest, s.y);
                highest = std::max(highest, s.y);
                left = std::min(left, s.x);
            }
        }
        EXPECT_EQ(cells, 5 * 9) << "five columns, rows 0 to 8";
        // The tighter side is filled: not a board lost in a corner.
        const glm::vec2 size = FightStage::FrameOf(scene).max - FightStage::FrameOf(scene).min;
        // A screen narrower in proportion than the board's frame is limited by its width, so the
        // gap on the left must stay under a tenth: 54 pixels of 540. Otherwise height is the
        // limit, and at 1280x720 the gap below must stay under 72.
        const bool tall = static_cast<float>(c.width) / static_cast<float>(c.height) < size.x / size.y;
        if (tall)
            EXPECT_LT(left, c.width * 0.1f);
        else
            EXPECT_LT(lowest, c.height * 0.1f);
        EXPECT_GT(highest - lowest, c.height * 0.5f);
    }
    // Backend and resolution are global, so neither the null backend nor the last 600x600 case may
    // carry over into later tests.
    engine::RenderSystem::SetBackend(nullptr);
    engine::Screen::SetResolution(540, 1170);
}

TEST_F(FightStageTest, UnitsStayOnTheBoardTheWholeFight) {
    for (uint64_t seed : {2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        engine::Engine::Reset();
        FightScene scene(FightSetup::LineUp(5, 8, seed));
        scene.Build();
        float left = 1e9f, right = -1e9f;
        for (const auto& [at, cell] : scene.cells()) {
            left = std::min(left, cell->transform()->position().x);
            right = std::max(right, cell->transform()->position().x);
        }
        const GameManager* m = scene.manager();
        ASSERT_NE(m, nullptr);
        // Measured from the centres of the outermost cells: with the leftmost at x = -2, minX may
        // go down to -2.75.
        EXPECT_GE(m->minX, left - 0.75f) << "the bounds reach past the board";
        EXPECT_LE(m->maxX, right + 0.75f) << "the bounds reach past the board";
        float lowest = 1e9f, highest = -1e9f;
        // The hook captures the extremes by reference, so they have to outlive Run; they are read
        // once it has returned.
        scene.SetFrameHook([&] {
            for (const MainCharacter* c : Kestor::GameCore::ILiveContent::GetAll<MainCharacter>()) {
                lowest = std::min(lowest, c->transform()->position().x);
                highest = std::max(highest, c->transform()->position().x);
            }
            return true;
        });
        ASSERT_TRUE(scene.Run().finished());
        // The hundredth of a unit leaves room for float rounding at the clamped edge.
        EXPECT_GE(lowest, m->minX - 0.01f);
        EXPECT_LE(highest, m->maxX + 0.01f);
    }
    engine::Engine::Reset();
}

}  // namespace
