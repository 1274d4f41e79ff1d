#pragma once
// Frame time. Game time is scaled by the global time scale and read at the start of the frame;
// unscaled time follows the real clock (or the fixed step of a headless run).
#include <cstdint>
#include <functional>

namespace engine {

class Time {
public:
    static float time() { return static_cast<float>(time_); }
    static double timeAsDouble() { return time_; }
    static float deltaTime() { return static_cast<float>(deltaTime_); }
    static float unscaledTime() { return static_cast<float>(unscaledTime_); }
    static double unscaledTimeAsDouble() { return unscaledTime_; }
    static float unscaledDeltaTime() { return static_cast<float>(unscaledDeltaTime_); }
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float scale) { timeScale_ = scale < 0 ? 0 : scale; }
    static int64_t frameCount() { return frameCount_; }
    // Real seconds since start-up, read now (not at frame start).
    static double realtimeSinceStartup();
    static int targetFrameRate() { return targetFrameRate_; }
    static void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt; }

    // The real clock; by default it follows the stepped unscaled time, so tests and headless
    // runs are deterministic. The window build installs a steady clock.
    static void SetRealtimeClock(std::function<double()> clock);

    // Called by the frame loop at the start of a frame.
    static void BeginFrame(double unscaledDt);
    static void Reset();

private:
    static double time_;
    static double deltaTime_;
    static double unscaledTime_;
    static double unscaledDeltaTime_;
    static float timeScale_;
    static int64_t frameCount_;
    static int targetFrameRate_;
    static float fixedDeltaTime_;
};

}  // namespace engine
