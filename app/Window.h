#pragma once
// A plain SDL window that shows the root objects of the active scene as squares. The full
// drawing backend replaces it.
#include <memory>

namespace app {

class Window {
public:
    // Null when no display can be opened.
    static std::unique_ptr<Window> Open(int width, int height);
    ~Window();
    // Handles window events; false once the user closed the window.
    bool PumpEvents();
    void Draw();

private:
    Window() = default;
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace app
