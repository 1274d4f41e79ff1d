/*
 * Steps the current world's clock, and reads real time from the installed clock if there is one.
 */
#include "engine/core/Time.h"

#include "engine/core/World.h"

namespace engine {

detail::TimeState& detail::CurrentTime() {
    return World::Current().time();
}

double Time::realtimeSinceStartup() {
    auto& t = T();
    return t.realClock ? t.realClock() : t.unscaledTime;
}

void Time::SetRealtimeClock(std::function<double()> clock) {
    T().realClock = std::move(clock);
}

void Time::BeginFrame(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    auto& t = T();
    t.unscaledDeltaTime = unscaledDt;
    t.unscaledTime += unscaledDt;
    // At timeScale 0.5, a 0.02 s step adds 0.01 to time.
    t.deltaTime = unscaledDt * t.timeScale;
    t.time += t.deltaTime;
    ++t.frameCount;
}

}  // namespace engine
