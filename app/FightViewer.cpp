#include "app/FightViewer.h"

#include <cstdio>
#include <memory>
#include <string>

#include "app/Window.h"
#include "art/GameArt.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"

namespace app {

namespace {
// The line-up of the units' repeatability test.
constexpr int kHeroes = 5;
constexpr int kEnemies = 8;

// The last picture stays up, still drawn (the window may be covered and uncovered meanwhile).
void Hold(Window& window, double dt) {
    const double until = engine::Time::realtimeSinceStartup() + kFightViewerHoldSeconds;
    while (engine::Time::realtimeSinceStartup() < until && window.PumpEvents()) {
        engine::Engine::Step(dt);
        window.WaitForNextFrame();
    }
}
}  // namespace

int RunFightViewer(const Options& o) {
    FightSetup setup = FightSetup::LineUp(kHeroes, kEnemies, o.seed);
    if (o.frames) setup.maxFrames = *o.frames;
    const double dt = setup.dt;
    std::unique_ptr<Window> window;
    if (!o.headless) {
        std::string why;
        window = Window::Open(o.screenWidth, o.screenHeight, &why);
        if (!window) std::printf("rowfall: no display (%s), running headless\n", why.c_str());
    }
    int rc = 0;
    {
        FightScene scene(std::move(setup));
        if (window) {
            art::RegisterGameArt();
            // Fixed steps as headless, paced to the frame rate: the same fight, at watching speed.
            scene.SetFrameHook([&] {
                window->WaitForNextFrame();
                return window->PumpEvents();
            });
            scene.Build();
            FightStage::Dress(scene);
        }
        const FightResult result = scene.Run();
        std::printf("%s\n", result.Summary().c_str());
        std::fflush(stdout);
        if (!scene.stopped() && result.deadInPool != result.deaths) {
            std::fprintf(stderr, "rowfall: %d of %d dead units did not return to their pools\n",
                         result.deaths - result.deadInPool, result.deaths);
            rc = 1;
        }
        if (window && !scene.stopped()) Hold(*window, dt);
    }
    window.reset();
    engine::Engine::Reset();
    return rc;
}

}  // namespace app
