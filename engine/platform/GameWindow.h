#pragma once
// The game's window as the frame loop sees it; engine/window's SdlWindow is the one there is.
#include <string>

namespace engine {

struct WindowOptions {
    std::string title = "Rowfall";
    int width = 540;
    int height = 1170;
    // SDL render driver ("software", "opengl", ...); empty picks the best and falls back to software.
    std::string renderDriver;
    bool debugOverlay = true;
    // Shrinks the first size, keeping its shape, to fit the display's usable area.
    bool fitToDisplay = true;
};

class GameWindow {
public:
    virtual ~GameWindow() = default;
    // Handles pending window events; false once the user closed the window.
    virtual bool PumpEvents() = 0;
    // Sleeps until the next frame is due at Time::targetFrameRate (60 when unset).
    virtual void WaitForNextFrame() = 0;
};

}  // namespace engine
