#pragma once
// The screen the game draws on: set by the window, or by --screen WxH when headless.

namespace engine {

// Values of Screen::sleepTimeout besides a number of seconds.
struct SleepTimeout {
    static constexpr int NeverSleep = -1;
    static constexpr int SystemSetting = -2;
};

class Screen {
public:
    // Pixels; a portrait phone until the window or the command line says otherwise.
    static int width();
    static int height();
    // Ignored (with a warning) unless both sides are positive.
    static void SetResolution(int width, int height);

    static int sleepTimeout();
    static void SetSleepTimeout(int value);

    static float dpi();
    static void SetDpi(float dpi);
};

}  // namespace engine
