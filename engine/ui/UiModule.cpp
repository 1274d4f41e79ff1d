/*
 * Registers pointer handling and drawing with the engine, once per world.
 */
#include "engine/ui/UiModule.h"

#include "engine/core/Engine.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {
struct Installed {
    bool done = false;
};
}  // namespace

void UiModule::Install() {
    // The flag lives in the current world, not in a static, so a new world gets its own
    // installation.
    bool& installed = World::Current().Get<Installed>().done;
    if (installed) return;
    installed = true;
    Engine::AddSystem(Phase::Input, "ui events", [] { EventSystem::Process(); });
    RenderSystem::AddSubmitter([](RenderFrame& frame) { UiRenderer::Submit(frame); });
}

}  // namespace engine
