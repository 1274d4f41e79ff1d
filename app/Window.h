#pragma once
// The window build of the executable: the SDL window with its drawing backend, input and debug
// panel (engine/window), and sound through SDL2_mixer when an audio device opens.
#include <memory>
#include <string>

namespace engine {
class SdlWindow;
}

namespace app {

class Window {
public:
    // Null, with the reason in whyNot, when no window can be shown.
    static std::unique_ptr<Window> Open(int width, int height, std::string* whyNot = nullptr);
    ~Window();
    // Handles window events; false once the user closed the window.
    bool PumpEvents();
    // Sleeps until the next frame is due at the target frame rate.
    void WaitForNextFrame();
    engine::SdlWindow& sdl() { return *window_; }

private:
    Window() = default;
    std::unique_ptr<engine::SdlWindow> window_;
    bool audio_ = false;
};

}  // namespace app
