#pragma once
// Frame time. Game time is scaled by the global time scale and read at the start of the frame;
// unscaled time follows the real clock (or the fixed step of a headless run).
#include <cstdint>
#include <functional>

namespace engine {

namespace detail {
// The clock of a world; a fresh world starts at zero.
struct TimeState {
    double time = 0;
    double deltaTime = 0;
    double unscaledTime = 0;
    double unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
    int targetFrameRate = -1;
    float fixedDeltaTime = 0.02f;
    std::function<double()> realClock;
};
TimeState& CurrentTime();
}  // namespace detail

class Time {
public:
    static float time() { return static_cast<float>(T().time); }
    static double timeAsDouble() { return T().time; }
    static float deltaTime() { return static_cast<float>(T().deltaTime); }
    static float unscaledTime() { return static_cast<float>(T().unscaledTime); }
    static double unscaledTimeAsDouble() { return T().unscaledTime; }
    static float unscaledDeltaTime() { return static_cast<float>(T().unscaledDeltaTime); }
    static float timeScale() { return T().timeScale; }
    static void SetTimeScale(float scale) { T().timeScale = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return T().frameCount; }
    // Real seconds since start-up, read now (not at frame start).
    static double realtimeSinceStartup();
    static int targetFrameRate() { return T().targetFrameRate; }
    static void SetTargetFrameRate(int fps) { T().targetFrameRate = fps; }
    static float fixedDeltaTime() { return T().fixedDeltaTime; }
    static void SetFixedDeltaTime(float dt) { T().fixedDeltaTime = dt; }

    // The real clock; by default it follows the stepped unscaled time, so tests and headless
    // runs are deterministic. The window build installs a steady clock.
    static void SetRealtimeClock(std::function<double()> clock);

    // Called by the frame loop at the start of a frame.
    static void BeginFrame(double unscaledDt);

private:
    static detail::TimeState& T() { return detail::CurrentTime(); }
};

}  // namespace engine
