#include "app/Window.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformModule.h"
#include "engine/render/RenderSystem.h"

namespace app {

bool Window::LoadPlatform(std::string* error) {
    return engine::PlatformModule::Get(error) != nullptr;
}

std::unique_ptr<Window> Window::Open(int width, int height, std::string* whyNot) {
    engine::PlatformModule* platform = engine::PlatformModule::Get(whyNot);
    if (!platform) return nullptr;
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
#ifndef ROWFALL_DEBUG_TOOLS
    options.debugOverlay = false;  // a shipping build has no debug panel
#endif
    auto shown = platform->OpenWindow(options, whyNot);
    if (!shown) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->window_ = std::move(shown);
    // A frame is drawn even before the first renderer or camera exists.
    engine::RenderSystem::Install();
    std::string error;
    if (auto audio = platform->OpenAudio(&error)) {
        engine::Audio::SetBackend(std::move(audio));
        w->audio_ = true;
    } else {
        engine::Debug::LogWarning("Sound is off: " + error);
    }
    return w;
}

Window::~Window() {
    // The mixer goes before the window's SDL subsystems do.
    if (audio_) engine::Audio::SetBackend(nullptr);
}

bool Window::PumpEvents() {
    return window_->PumpEvents();
}

void Window::WaitForNextFrame() {
    window_->WaitForNextFrame();
}

}  // namespace app
