#include "app/FightViewer.h"

#include <cstdio>

#include "engine/core/Engine.h"
#include "tools/fight/FightScene.h"

namespace app {

namespace {
// The line-up of the units' repeatability test.
constexpr int kHeroes = 5;
constexpr int kEnemies = 8;
}  // namespace

int RunFightViewer(const Options& o) {
    FightSetup setup = FightSetup::LineUp(kHeroes, kEnemies, o.seed);
    if (o.frames) setup.maxFrames = *o.frames;
    int rc = 0;
    {
        FightScene scene(std::move(setup));
        const FightResult result = scene.Run();
        std::printf("%s\n", result.Summary().c_str());
        if (result.deadInPool != result.deaths) {
            std::fprintf(stderr, "rowfall: %d of %d dead units did not return to their pools\n",
                         result.deaths - result.deadInPool, result.deaths);
            rc = 1;
        }
    }
    engine::Engine::Reset();
    return rc;
}

}  // namespace app
