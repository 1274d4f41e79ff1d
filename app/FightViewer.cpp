/*
 * Runs a seeded fight from the command line's options, with or without a window, and turns its
 * result into a printed line and an exit code. The options first become a setup, which is then
 * moved into a scene that lives in an inner block. A window adds art, pacing and a final hold
 * around the same run, and a check after the fight compares the dead units with those back in
 * their pools.
 */
#include "app/FightViewer.h"

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "app/Window.h"
#include "art/ArtCache.h"
#include "art/GameArt.h"
#include "data/CharacterDataManager.h"
#include "data/ItemIDNames.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "tools/fight/FightScene.h"
#include "tools/fight/FightStage.h"

namespace app {

namespace {
// The line-up of the units' repeatability test.
constexpr int kHeroes = 5;
constexpr int kEnemies = 8;

// The outcome stays up, still drawn (the window may be covered and uncovered meanwhile), until a
// click, Escape or the window's closing.
void Hold(Window& window, double dt) {
    // Closing the window ends the loop too, as the event pump then returns false.
    while (window.PumpEvents()) {
        engine::Engine::Step(dt);
        if (engine::Input::GetMouseButtonDown(0) || engine::Input::GetKeyDown(engine::KeyCode::Escape))
            return;
        window.WaitForNextFrame();
    }
}
}  // namespace

// Names are appended to out as they are read, so after a failure it may hold those before the bad
// one.
bool ParseLineUp(const std::string& list, std::vector<ItemID>& out, std::string* error) {
    const CharacterDataManager& registry = CharacterDataManager::Instance();
    size_t from = 0;
    for (;;) {
        // The last name has no comma after it, so the search result is cut to the list's length.
        // For "A,B" the first comma is at 1 and gives A; the next search ends at 3, the length,
        // and gives B. An empty list or a trailing comma produces an empty name, which goes
        // through the same lookup.
        const size_t comma = std::min(list.find(',', from), list.size());
        const std::string name = list.substr(from, comma - from);
        const std::optional<ItemID> id = ParseItemID(name);
        // Being a known item name is not enough, since ItemID also covers things such as gold; the
        // kind must have character data.
        if (!id || !registry.Get(*id)) {
            if (error) {
                *error = "unknown unit kind '" + name + "' (kinds:";
                for (const auto* line :
                     {&registry.meelesMergerOrder, &registry.rangesMergerOrder, &registry.bossesData})
                    for (const CharacterData& d : *line) *error += " " + ItemIDName(d.id);
                *error += ")";
            }
            return false;
        }
        out.push_back(*id);
        if (comma == list.size()) return true;
        from = comma + 1;
    }
}

int RunFightViewer(const Options& o) {
    FightSetup setup = FightSetup::LineUp(kHeroes, kEnemies, o.seed);
    if (!o.heroes.empty() || !o.enemies.empty()) {
        std::vector<ItemID> heroes, enemies;
        std::string error;
        if ((!o.heroes.empty() && !ParseLineUp(o.heroes, heroes, &error)) ||
            (!o.enemies.empty() && !ParseLineUp(o.enemies, enemies, &error))) {
            std::fprintf(stderr, "rowfall: %s\n", error.c_str());
            return 2;
        }
        // A side left out keeps its default line-up.
        if (o.heroes.empty())
            for (const FightUnit& u : setup.heroes) heroes.push_back(u.id);
        if (o.enemies.empty())
            for (const FightUnit& u : setup.enemies) enemies.push_back(u.id);
        setup = FightSetup::LineUpOf(heroes, enemies, o.seed);
    }
    // Set after the line-up is chosen, because building a new setup would overwrite it.
    if (o.frames) setup.maxFrames = *o.frames;
    // Copied now because the setup is moved into the scene, while Hold still needs the step later.
    const double dt = setup.dt;
    std::unique_ptr<Window> window;
    if (!o.headless) {
        std::string why;
        window = Window::Open(o.screenWidth, o.screenHeight, &why);
        if (!window) std::printf("rowfall: no display (%s), running headless\n", why.c_str());
    }
    int rc = 0;
    {
        // The block ends the scene before the window is closed and the engine reset. The frame
        // hook refers to the window, which must outlive it.
        FightScene scene(std::move(setup));
        if (window) {
            art::RegisterGameArt(engine::Application::persistentDataPath() / art::kArtCacheFile);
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
        // Checked only for a fight that ran to its end, not one stopped from the window. With 6
        // deaths and 5 units back in their pools, it reports 1 of 6 and the exit code becomes 1.
        if (!scene.stopped() && result.deadInPool != result.deaths) {
            std::fprintf(stderr, "rowfall: %d of %d dead units did not return to their pools\n",
                         result.deaths - result.deadInPool, result.deaths);
            rc = 1;
        }
        if (window && !scene.stopped()) {
            FightStage::ShowOutcome(scene, result.outcome);
            Hold(*window, dt);
        }
    }
    window.reset();
    engine::Engine::Reset();
    return rc;
}

}  // namespace app
