#include "app/Window.h"

#include <string>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/SdlAudioBackend.h"
#include "engine/window/SdlWindow.h"

namespace app {

std::unique_ptr<Window> Window::Open(int width, int height, std::string* whyNot) {
    engine::WindowOptions options;
    options.width = width;
    options.height = height;
#ifndef ROWFALL_DEBUG_TOOLS
    options.debugOverlay = false;  // a shipping build has no debug panel
#endif
    auto sdl = engine::SdlWindow::Open(options, whyNot);
    if (!sdl) return nullptr;
    std::unique_ptr<Window> w(new Window());
    w->window_ = std::move(sdl);
    // A frame is drawn even before the first renderer or camera exists.
    engine::RenderSystem::Install();
    std::string error;
    if (auto audio = engine::SdlAudioBackend::Open(&error)) {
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
