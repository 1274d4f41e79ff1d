/*
 * Keeps the screen's size, sleep timeout and dpi in one process-wide record with working defaults.
 * The size and dpi setters refuse bad values with a warning and keep the old ones.
 */
#include "engine/core/Screen.h"

#include <string>

#include "engine/core/Log.h"

namespace engine {
namespace {

struct ScreenState {
    int width = 1080;
    int height = 1920;
    int sleepTimeout = SleepTimeout::SystemSetting;
    float dpi = 96.0f;
};

ScreenState& State() {
    static ScreenState state;
    return state;
}

}  // namespace

int Screen::width() {
    return State().width;
}
int Screen::height() {
    return State().height;
}

void Screen::SetResolution(int width, int height) {
    // One bad side rejects both: 0x1920 changes neither width nor height.
    if (width <= 0 || height <= 0) {
        Debug::LogWarning("Screen.SetResolution: ignored " + std::to_string(width) + "x" +
                          std::to_string(height));
        return;
    }
    State().width = width;
    State().height = height;
}

int Screen::sleepTimeout() {
    return State().sleepTimeout;
}
void Screen::SetSleepTimeout(int value) {
    State().sleepTimeout = value;
}

float Screen::dpi() {
    return State().dpi;
}

void Screen::SetDpi(float dpi) {
    // Negated so that NaN, which fails every comparison, is refused too.
    if (!(dpi > 0.0f)) {
        Debug::LogWarning("Screen.SetDpi: ignored " + std::to_string(dpi));
        return;
    }
    State().dpi = dpi;
}

}  // namespace engine
