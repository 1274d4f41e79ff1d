#pragma once
// The game's window: sized like a phone in portrait by default, resizable, with engine::Screen
// following its drawing area. It owns the SDL renderer, the drawing backend, the input source and
// the debug overlay (F1), and installs the first two into the render system and Input while it
// lives. Focus changes raise Application::RaiseFocus, minimising and restoring RaisePause.
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/platform/GameWindow.h"
#include "engine/window/FramePacer.h"

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace engine {

class SdlRenderBackend;
class SdlInputSource;
class DebugOverlay;

class SdlWindow final : public GameWindow {
public:
    // True when DISPLAY or WAYLAND_DISPLAY names a display. SDL would otherwise fall back to an
    // off-screen driver, which no player can see.
    static bool DisplayAvailable();
    // Null, with the reason in whyNot, when there is no display, the display cannot be opened (SDL
    // would fall back to its invisible off-screen driver) or the window cannot be made. The video
    // driver used is logged.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options = {}, std::string* whyNot = nullptr);
    // The largest size of the same shape as width x height that fits the area (never larger).
    static std::pair<int, int> FitSize(int width, int height, int areaWidth, int areaHeight);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Handles pending window events; false once the user closed the window.
    bool PumpEvents() override;
    // One event as PumpEvents handles it; false for the request to close.
    bool HandleEvent(const SDL_Event& event);
    // Sleeps until the next frame is due at Time::targetFrameRate (60 when unset).
    void WaitForNextFrame() override;

    // Saved at the end of the next drawn frame (PNG or BMP by extension).
    void Screenshot(const std::string& path);

    int width() const;
    int height() const;
    SDL_Window* sdlWindow() const { return window_; }
    SDL_Renderer* sdlRenderer() const { return renderer_; }
    SdlRenderBackend& backend() { return *backend_; }
    SdlInputSource& input() { return *input_; }
    DebugOverlay* overlay() { return overlay_.get(); }

    // Every SDL event the window does not use itself, after its own handling (audio devices, ...).
    void SetEventListener(std::function<void(const SDL_Event&)> fn) { listener_ = std::move(fn); }

private:
    SdlWindow() = default;
    void SyncScreenSize();
    void HandleWindowEvent(const SDL_Event& e);

    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::shared_ptr<SdlRenderBackend> backend_;
    std::unique_ptr<SdlInputSource> input_;
    std::unique_ptr<DebugOverlay> overlay_;
    std::function<void(const SDL_Event&)> listener_;
    FramePacer pacer_;
    bool minimised_ = false;
};

}  // namespace engine
