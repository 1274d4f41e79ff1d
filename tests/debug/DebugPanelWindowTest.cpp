// The debug options in the window's panel: F1 shows them, and every kind of member is drawn.
#include "debug/DebugPanel.h"

#include <SDL.h>

#include "debug/SROptions.h"
#include "engine/window/DebugOverlay.h"
#include "tests/engine/window/XvfbWindowFixture.h"

namespace {

// Installs a registry in the panel, then draws real frames in a small window, with F1 sent through
// SDL's own event queue.
class DebugPanelWindowTest : public XvfbWindowFixture {
protected:
    void SetUp() override {
        XvfbWindowFixture::SetUp();
        OpenWindow(270, 585);
    }
    void TearDown() override {
        // The panel content is replaced with nothing while the window still exists. The installed
        // getters can refer to locals of a test body that has already returned, so they must not
        // be drawn again.
        engine::DebugOverlay::SetPanelContent({});
        XvfbWindowFixture::TearDown();
    }
    // Three frames drawn through the window; false once it closed.
    bool DrawFrames() {
        engine::RenderSystem::Install();
        // The window owns its backend. The shared pointer gets a deleter that does nothing,
        // because a normal one would delete the backend a second time when the render system lets
        // go of it.
        engine::RenderSystem::SetBackend(
            std::shared_ptr<engine::IRenderBackend>(&window_->backend(), [](engine::IRenderBackend*) {}));
        for (int i = 0; i < 3; ++i) {
            // Events are pumped before the frame is drawn, so a key pushed earlier is handled
            // ahead of the first of the three frames.
            if (!window_->PumpEvents()) return false;
            Frames(1, 1.0 / 60);
        }
        return true;
    }
    // Only queues the key press. SDL copies the event, so the local may go out of scope, and
    // nothing reacts until the next DrawFrames pumps the queue.
    void PressF1() {
        SDL_Event f1{};
        f1.type = SDL_KEYDOWN;
        f1.key.keysym.sym = SDLK_F1;
        SDL_PushEvent(&f1);
    }
};

TEST_F(DebugPanelWindowTest, ShowsEveryKindOfOptionOnceF1IsPressed) {
    if (IsSkipped() || HasFatalFailure()) return;
    int reads = 0;
    debugtools::OptionRegistry options;
    options.AddAction("Act", "Actions", debugtools::OptionNeeds::Profile, [] {});
    for (auto kind :
         {debugtools::OptionKind::Bool, debugtools::OptionKind::Int, debugtools::OptionKind::Item}) {
        debugtools::OptionMember m;
        m.name = "Value" + std::to_string(static_cast<int>(kind));
        m.category = "Values";
        m.kind = kind;
        // Every kind gets the same getter, which counts its calls, so reads tells whether the
        // panel drew the properties at all.
        m.get = [&reads] {
            ++reads;
            return 501;
        };
        m.set = [](int) {};
        options.AddProperty(std::move(m));
    }
    debugtools::DebugPanel::Install(options);
    ASSERT_TRUE(DrawFrames());
    EXPECT_EQ(reads, 0) << "the panel is hidden until F1";
    PressF1();
    ASSERT_TRUE(DrawFrames());
    EXPECT_TRUE(window_->overlay()->visible());
    // Three properties over three frames give at least 9 reads. The action has no getter and adds
    // none.
    EXPECT_GE(reads, 3 * 3) << "each property is read every frame the panel shows";
}

// The game's own options draw without tripping the panel's checks.
TEST_F(DebugPanelWindowTest, DrawsTheGamesOptions) {
    if (IsSkipped() || HasFatalFailure()) return;
    debugtools::DebugPanel::Install(SROptions::Current().registry());
    PressF1();
    ASSERT_TRUE(DrawFrames());
    EXPECT_TRUE(window_->overlay()->visible());
}

}  // namespace
