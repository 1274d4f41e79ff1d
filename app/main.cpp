// rowfall: the game in a window, or headless with a fixed time step for CI and tools.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/AutoPlayer.h"
#include "app/DataFolder.h"
#include "app/FightViewer.h"
#include "app/GameInvariants.h"
#include "app/Monkey.h"
#include "app/Options.h"
#include "app/Scenes.h"
#include "app/Window.h"
#include "art/ArtCache.h"
#include "art/GameArt.h"
#include "art/GameSounds.h"
#include "data/User.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderSystem.h"
#ifdef ROWFALL_DEBUG_TOOLS
#include "debug/DebugCommands.h"
#include "debug/DebugPanel.h"
#include "debug/SROptions.h"
#endif

namespace {

constexpr double kHeadlessDt = 1.0 / 60.0;
constexpr int64_t kHeadlessDefaultFrames = 600;

// Runs before every frame's step (the debug settings of the command line); may be empty.
using FrameHook = std::function<void()>;

void Before(const FrameHook& hook) {
    if (hook) hook();
}

// Levels until the count is played; exits 1 when a level never ends or the frames run out first.
int RunAutoplay(const app::Options& o, const FrameHook& hook) {
    engine::RenderSystem::SetDrawing(false);
    app::AutoPlayer player(*o.autoplay, stdout, o.consentAgree);
    for (int64_t i = 0; !o.frames || i < *o.frames; ++i) {
        if (player.finished() || player.stuck() || engine::Application::IsQuitRequested()) break;
        player.Tick();
        Before(hook);
        engine::Engine::Step(kHeadlessDt);
    }
    std::printf("rowfall: autoplay %d of %d levels in %lld frames\n", player.played(), *o.autoplay,
                static_cast<long long>(engine::Time::frameCount()));
    return player.finished() ? 0 : 1;
}

std::string Kinds(const std::set<int>& ids) {
    std::string out;
    for (int id : ids) out += (out.empty() ? "" : " ") + std::to_string(id);
    return out;
}

// Random input for the count of frames, the game checked after each; exits 1 at the first rule broken.
int RunMonkey(const app::Options& o) {
    engine::RenderSystem::SetDrawing(false);
    app::Monkey monkey;
    engine::Input::SetSource(&monkey);
    // A misuse of the engine (a double destroy, a dead handle) is a fault too, though it does not crash.
    engine::LogCapture log;
    int games = 0;
    int lastHandle = -1;
    int64_t frame = 0;
    for (; frame < *o.monkey && !engine::Application::IsQuitRequested(); ++frame) {
        monkey.Tick();
        engine::Engine::Step(kHeadlessDt);
        monkey.Observe();
        if (const engine::Scene* scene = engine::SceneManager::GetActiveScene();
            scene && scene->name() == app::kGameScene && scene->handle() != lastHandle) {
            lastHandle = scene->handle();
            ++games;
        }
        std::string broken = app::BrokenInvariant();
        for (const engine::LogLine& line : log.Lines())
            if (broken.empty() && line.text.find("Misuse of ") != std::string::npos) broken = line.text;
        log.Clear();
        if (!broken.empty()) {
            engine::Input::SetSource(nullptr);
            std::fprintf(stderr, "rowfall: monkey: frame %lld (seed %llu): %s\n",
                         static_cast<long long>(frame), static_cast<unsigned long long>(o.seed),
                         broken.c_str());
            return 1;
        }
    }
    engine::Input::SetSource(nullptr);
    const app::Monkey::Figures& f = monkey.figures();
    std::printf(
        "rowfall: monkey %lld frames, seed %llu: %lld presses (%lld drags), %lld Back, %lld popups opened "
        "[%s] of the templates [%s], popups seen open [%s], %d game scene loads, level %d, gold %d, scene "
        "%s\n",
        static_cast<long long>(frame), static_cast<unsigned long long>(o.seed),
        static_cast<long long>(f.presses), static_cast<long long>(f.drags), static_cast<long long>(f.backs),
        static_cast<long long>(f.popupsOpened), Kinds(f.popupKinds).c_str(), Kinds(f.templateKinds).c_str(),
        Kinds(f.popupsSeen).c_str(), games, User::Instance().Get(ItemID::PlayingLevel),
        User::Instance().Get(ItemID::Gold), engine::SceneManager::GetActiveScene()->name().c_str());
    return 0;
}

int RunHeadless(const app::Options& o, const FrameHook& hook) {
    if (o.autoplay) return RunAutoplay(o, hook);
    if (o.monkey) return RunMonkey(o);
    // Nobody looks at a headless frame.
    engine::RenderSystem::SetDrawing(false);
    const int64_t frames = o.frames.value_or(kHeadlessDefaultFrames);
    for (int64_t i = 0; i < frames && !engine::Application::IsQuitRequested(); ++i) {
        Before(hook);
        engine::Engine::Step(kHeadlessDt);
    }
    std::printf("rowfall: %lld frames headless, scene %s, %.2f s of game time\n",
                static_cast<long long>(engine::Time::frameCount()),
                engine::SceneManager::GetActiveScene()->name().c_str(), engine::Time::time());
    return 0;
}

int RunWindow(app::Window& window, const app::Options& o, const FrameHook& hook) {
    double last = engine::Time::realtimeSinceStartup();
    while (!engine::Application::IsQuitRequested()) {
        if (o.frames && engine::Time::frameCount() >= *o.frames) break;
        if (!window.PumpEvents()) break;
        Before(hook);
        const double now = engine::Time::realtimeSinceStartup();
        // Steps and draws the frame; a long stall does not jump the game.
        engine::Engine::Step(std::min(now - last, 0.1));
        last = now;
        window.WaitForNextFrame();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    engine::Application::SetClassicLocale();
    // SDL and libcurl are loaded only once a window, an image file or a web fetch is asked for.
    engine::PlatformModule::InstallOnDemand();
    app::ParseResult parsed = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "rowfall: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& o = parsed.options;
    if (o.help) {
        std::printf("%s", app::UsageText().c_str());
        return 0;
    }
    if (o.version) {
        std::printf("%s %s\n", std::string(engine::Application::productName()).c_str(),
                    std::string(engine::Application::version()).c_str());
        return 0;
    }
    if (!o.viewer.empty() && o.viewer != app::kFightViewer) {
        std::fprintf(stderr, "rowfall: unknown viewer '%s' (viewers: %s)\n", o.viewer.c_str(),
                     app::kFightViewer);
        return 2;
    }

    FrameHook hook;
#ifdef ROWFALL_DEBUG_TOOLS
    // Every debug setting is checked before anything runs.
    debugtools::ParsedCommands debug = debugtools::ParseCommands(o.debug, SROptions::Current().registry());
    if (!debug.error.empty()) {
        std::fprintf(stderr, "rowfall: %s\n", debug.error.c_str());
        return 2;
    }
    auto runner = std::make_shared<debugtools::CommandRunner>(std::move(debug.commands));
    if (!runner->done()) hook = [runner] { runner->Tick(); };
#endif

    // Nothing may run that cannot be saved.
    std::string error;
    if (!o.dataDir.empty() && !app::PrepareDataFolder(o.dataDir, &error)) {
        std::fprintf(stderr, "rowfall: %s\n", error.c_str());
        return 2;
    }
    if (!o.dataDir.empty()) engine::Application::SetPersistentDataPath(o.dataDir);
    if (!app::PrepareDataFolder(engine::Application::persistentDataPath(), &error)) {
        std::fprintf(stderr, "rowfall: %s\n", error.c_str());
        return 2;
    }
    engine::Debug::SetLogFile(engine::Application::persistentDataPath() / "rowfall.log");
    const bool headless = o.headless || o.autoplay || o.monkey;
    // A missing platform library is a broken install, not a missing display: said, not worked around.
    if (!headless && !app::Window::LoadPlatform(&error)) {
        std::fprintf(stderr, "rowfall: %s\n", error.c_str());
        return 3;
    }
    if (o.viewer == app::kFightViewer) return app::RunFightViewer(o);
    engine::Random::InitState(o.seed);
    engine::Screen::SetResolution(o.screenWidth, o.screenHeight);
    // Our own art and sounds, made the same way headless and in the window. Headless nothing reads the
    // pixels; a window reads the painted art from its cache in the data folder after the first start.
    const bool windowed = !(o.headless || o.autoplay || o.monkey);
    art::RegisterGameArt(windowed ? engine::Application::persistentDataPath() / art::kArtCacheFile
                                  : std::filesystem::path());
    art::RegisterGameSounds();

    // The game's ordinary lines (saves, formations) go to rowfall.log only; warnings and errors also
    // reach the console.
    engine::Debug::SetEchoLevel(engine::LogLevel::Warning);
    app::RegisterScenes();
    engine::SceneManager::LoadScene(app::kSplashScene);

    int rc = 0;
    // The scripted and the random player always run headless: their runs are for tests and measurements.
    if (headless) {
        rc = RunHeadless(o, hook);
    } else if (auto window = app::Window::Open(o.screenWidth, o.screenHeight, &error)) {
#ifdef ROWFALL_DEBUG_TOOLS
        debugtools::DebugPanel::Install(SROptions::Current().registry());
#endif
        rc = RunWindow(*window, o, hook);
    } else {
        std::printf("rowfall: no display (%s), running headless\n", error.c_str());
        rc = RunHeadless(o, hook);
    }
#ifdef ROWFALL_DEBUG_TOOLS
    if (!runner->done())
        std::fprintf(stderr, "rowfall: --debug not applied (the game never got that far): %s\n",
                     runner->Pending().c_str());
#endif
    engine::Engine::Reset();
    return rc;
}
