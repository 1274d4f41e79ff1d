#pragma once
// What a shown ad looks like: one full-screen panel at a time with its countdown and a close button,
// and the bottom banner strip. Drawn as overlay items of the render phase, so a headless run
// (nothing drawn, no pointer) only ever ends an ad through its countdown. While the panel is up the
// interface's pointer events are off, so a press on it never reaches a button beneath.
#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

namespace engine {

class AdScreen {
public:
    using Id = uint64_t;

    // Takes the screen for an ad; 0 while another ad holds it.
    static Id Open(std::string title);
    static void Close(Id id);
    static bool busy();
    static void SetCountdown(Id id, double secondsLeft);

    struct Pointer {
        bool closePressed = false;  // the close button was pressed this frame
        bool adPressed = false;     // the panel elsewhere
    };
    // This frame's press on the panel of id; nothing for another id.
    static Pointer Poll(Id id);

    static void SetBanner(bool visible);
    static bool bannerVisible();

    // Screen rectangles (x, y, width, height in pixels from the bottom-left) of the close button and
    // the banner strip at the current screen size.
    static glm::vec4 CloseButtonRect();
    static glm::vec4 BannerRect();
};

}  // namespace engine
