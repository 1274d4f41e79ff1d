/*
 * Opens the SDL window and connects it to the engine's global services for as long as it lives.
 * Open builds in dependency order (video subsystem, window, renderer, backend, input source,
 * overlay) and then publishes the backend, input source and clock; the destructor withdraws and
 * releases them. PumpEvents drains SDL's queue through HandleEvent, which offers an event to the
 * window, the overlay, the input source and the listener in that order. SyncScreenSize keeps
 * Screen and the input source on the renderer's output size.
 */
#include "engine/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <thread>
#include <tuple>

#include "engine/core/Application.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"
#include "engine/window/DebugOverlay.h"
#include "engine/window/QuietStderr.h"
#include "engine/window/SdlInputSource.h"
#include "engine/window/SdlRenderBackend.h"

namespace engine {
namespace {

// A variable that is exported but empty counts as unset.
bool Set(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

double SteadySeconds() {
    using Clock = std::chrono::steady_clock;
    // Fixed by the first call, so times count from there and never run backwards.
    static const Clock::time_point start = Clock::now();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Without a GPU device GL is a software rasteriser that takes about a quarter second to start;
// SDL's own software renderer starts at once.
bool GpuDevicePresent() {
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
    // is_empty returns false on an error too, such as a missing folder, so ec must be checked
    // after it.
    return !std::filesystem::is_empty("/dev/dri", ec) && !ec;
}

SDL_Renderer* MakeRenderer(SDL_Window* window, std::string driver) {
    if (driver.empty() && !std::getenv("SDL_RENDER_DRIVER") && !GpuDevicePresent()) driver = "software";
    // A software frame goes to the window as it is, not through a GL texture.
    if (driver == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // With index -1 and no flags, the hinted driver is accepted whether it is accelerated or
    // software.
    if (!driver.empty()) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, driver.c_str());
        return SDL_CreateRenderer(window, -1, 0);
    }
    // Null only when both attempts fail; Open then reports SDL's error.
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    return r ? r : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool SdlWindow::DisplayAvailable() {
    return Set("DISPLAY") || Set("WAYLAND_DISPLAY");
}

std::pair<int, int> SdlWindow::FitSize(int width, int height, int areaWidth, int areaHeight) {
    if (width <= 0 || height <= 0 || areaWidth <= 0 || areaHeight <= 0) return {width, height};
    // The 1.0 stops enlarging. 1000x2000 in 1500x1000 gives k = min(1, 1.5, 0.5) = 0.5, so
    // 500x1000. The casts round down to stay inside the area, and the floor of 1 keeps a very thin
    // shape from losing a side.
    const double k =
        std::min({1.0, static_cast<double>(areaWidth) / width, static_cast<double>(areaHeight) / height});
    return {std::max(1, static_cast<int>(width * k)), std::max(1, static_cast<int>(height * k))};
}

std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* whyNot) {
    // Takes the text by value, so SDL's message is copied before any cleanup can replace it.
    auto no = [&](std::string why) {
        if (whyNot) *whyNot = std::move(why);
        return nullptr;
    };
    if (!DisplayAvailable()) return no("neither DISPLAY nor WAYLAND_DISPLAY is set");
    {
        const QuietStderr quiet;
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return no(SDL_GetError());
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    // An invisible driver is accepted only when SDL_VIDEODRIVER asks for exactly that one.
    if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
        // No SdlWindow exists yet whose destructor would balance the init.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return no("the display cannot be opened");
    }
    Debug::Log("Video driver: " + driver);
    int width = options.width, height = options.height;
    SDL_Rect usable{};
    if (options.fitToDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0)
        std::tie(width, height) = FitSize(width, height, usable.w, usable.h);
    // The constructor is private, so make_unique cannot reach it. From here on an early return
    // runs the destructor, which also quits the subsystems.
    std::unique_ptr<SdlWindow> w(new SdlWindow());
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                  width, height, SDL_WINDOW_RESIZABLE);
    // Border sizes are known only once the window exists, hence a second fit. A 400x800 window
    // with 50 pixels of title bar in an area 800 high shrinks to 375x750.
    int top = 0, left = 0, bottom = 0, right = 0;
    if (w->window_ && options.fitToDisplay && usable.w > 0 &&
        SDL_GetWindowBordersSize(w->window_, &top, &left, &bottom, &right) == 0) {
        // The frame the window manager adds must fit too.
        const auto [fw, fh] = FitSize(width, height, usable.w - left - right, usable.h - top - bottom);
        if (fw != width || fh != height) SDL_SetWindowSize(w->window_, fw, fh);
    }
    if (w->window_) w->renderer_ = MakeRenderer(w->window_, options.renderDriver);
    if (!w->renderer_) return no(SDL_GetError());  // the destructor lets go of what was made
    if (SDL_RendererInfo info{}; SDL_GetRendererInfo(w->renderer_, &info) == 0)
        Debug::Log(std::string("Renderer: ") + info.name);
    w->backend_ = std::make_shared<SdlRenderBackend>(w->renderer_);
    w->input_ = std::make_unique<SdlInputSource>();
    if (options.debugOverlay) {
        w->overlay_ = std::make_unique<DebugOverlay>(w->window_, w->renderer_);
        // The hook keeps a bare pointer, so the backend must not draw a frame after overlay_ is
        // gone.
        DebugOverlay* overlay = w->overlay_.get();
        w->backend_->SetOverlay([overlay] { overlay->Draw(); });
    }
    // Needs both renderer_ and input_, and sets the size before the backend and input are
    // published.
    w->SyncScreenSize();
    RenderSystem::SetBackend(w->backend_);
    Input::SetSource(w->input_.get());
    Time::SetRealtimeClock(SteadySeconds);
    return w;
}

SdlWindow::~SdlWindow() {
    // Withdraws only what is still its own, so a backend or input source installed later stays in
    // place.
    if (backend_ && &RenderSystem::backend() == backend_.get()) RenderSystem::SetBackend(nullptr);
    if (input_ && Input::source() == input_.get()) Input::SetSource(nullptr);
    // The overlay and backend use the renderer and its textures, so they go before it, and the
    // renderer before its window.
    overlay_.reset();
    backend_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

int SdlWindow::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlWindow::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlWindow::SyncScreenSize() {
    int w = 0, h = 0;
    // A failed query or an empty area keeps the last good size.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
    Screen::SetResolution(w, h);
    input_->SetScreenSize(w, h);
}

void SdlWindow::HandleWindowEvent(const SDL_Event& e) {
    switch (e.window.event) {
        // SDL sends this for resizes by the user and by SDL_SetWindowSize alike.
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            SyncScreenSize();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            Application::RaiseFocus(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input_->Cancel();  // a drag does not go on in a window that lost the mouse
            Application::RaiseFocus(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            // minimised_ pairs the calls: a repeated minimise raises no second pause, and a SHOWN
            // without a minimise before it raises no resume.
            if (!minimised_) Application::RaisePause(true);
            minimised_ = true;
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            if (minimised_) Application::RaisePause(false);
            minimised_ = false;
            break;
        default:
            break;
    }
}

bool SdlWindow::PumpEvents() {
    SDL_Event e;
    // HandleEvent stands first in the && below, so events queued behind a close request are still
    // handled, and open stays false once cleared.
    bool open = true;
    while (SDL_PollEvent(&e)) open = HandleEvent(e) && open;
    return open;
}

bool SdlWindow::HandleEvent(const SDL_Event& e) {
    if (e.type == SDL_QUIT) return false;
    if (e.type == SDL_WINDOWEVENT) {
        HandleWindowEvent(e);
    } else if (overlay_ && overlay_->HandleEvent(e)) {
        // The overlay took this event, so a press or drag already under way in the game is
        // dropped.
        input_->Cancel();
    } else if (!input_->Feed(e) && listener_) {
        listener_(e);
    }
    return true;
}

void SdlWindow::WaitForNextFrame() {
    // Uses the same clock that Open gives to Time. A result of zero or less means the frame is
    // already due.
    const double wait = pacer_.Wait(SteadySeconds(), Time::targetFrameRate());
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

void SdlWindow::Screenshot(const std::string& path) {
    backend_->RequestScreenshot(path);
}

}  // namespace engine
