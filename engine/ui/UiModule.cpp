#include "engine/ui/UiModule.h"

#include "engine/core/Engine.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/UiRenderer.h"

namespace engine {
namespace {
bool installed = false;
}

void UiModule::Install() {
    if (installed || Engine::isResetting()) return;
    installed = true;
    Engine::AddSystem(Phase::Input, "ui events", [] { EventSystem::Process(); });
    RenderSystem::AddSubmitter([](RenderFrame& frame) { UiRenderer::Submit(frame); });
    Engine::AddResetHook([] {
        installed = false;
        EventSystem::Reset();
    });
}

}  // namespace engine
