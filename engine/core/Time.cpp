#include "engine/core/Time.h"

namespace engine {

double Time::time_ = 0;
double Time::deltaTime_ = 0;
double Time::unscaledTime_ = 0;
double Time::unscaledDeltaTime_ = 0;
float Time::timeScale_ = 1;
int64_t Time::frameCount_ = 0;
int Time::targetFrameRate_ = -1;
float Time::fixedDeltaTime_ = 0.02f;

namespace {
std::function<double()>& realClock() {
    static std::function<double()> clock;
    return clock;
}
}  // namespace

double Time::realtimeSinceStartup() {
    auto& c = realClock();
    return c ? c() : unscaledTime_;
}

void Time::SetRealtimeClock(std::function<double()> clock) { realClock() = std::move(clock); }

void Time::BeginFrame(double unscaledDt) {
    if (unscaledDt < 0) unscaledDt = 0;
    unscaledDeltaTime_ = unscaledDt;
    unscaledTime_ += unscaledDt;
    deltaTime_ = unscaledDt * timeScale_;
    time_ += deltaTime_;
    ++frameCount_;
}

void Time::Reset() {
    time_ = deltaTime_ = unscaledTime_ = unscaledDeltaTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    targetFrameRate_ = -1;
    fixedDeltaTime_ = 0.02f;
    realClock() = nullptr;
}

}  // namespace engine
