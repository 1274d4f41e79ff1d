#pragma once
// The window build of the executable: the window with its drawing backend, input and debug panel,
// and sound when an audio device opens, all from the platform library (engine/platform).
#include <memory>
#include <string>

namespace engine {
class GameWindow;
}

namespace app {

class Window {
public:
    // False, with the reason in error, when the platform library that shows windows cannot be loaded
    // (a broken install, not a missing display).
    static bool LoadPlatform(std::string* error);
    // Null, with the reason in whyNot, when no window can be shown.
    static std::unique_ptr<Window> Open(int width, int height, std::string* whyNot = nullptr);
    ~Window();
    // Handles window events; false once the user closed the window.
    bool PumpEvents();
    // Sleeps until the next frame is due at the target frame rate.
    void WaitForNextFrame();

private:
    Window() = default;
    std::unique_ptr<engine::GameWindow> window_;
    bool audio_ = false;
};

}  // namespace app
