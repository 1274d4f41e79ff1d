#include "framework/MyWaitForSeconds.h"

#include "engine/core/Time.h"

namespace {

// The same slack as the engine's own waits, so ten steps of 0.1 s make one second.
constexpr double kTimeSlack = 1e-6;

// Takes the wait by value: the coroutine frame must not point at a temporary.
engine::Routine Run(MyWaitForSeconds wait) {
    while (wait.MoveNext()) co_yield nullptr;
}

}  // namespace

MyWaitForSeconds::MyWaitForSeconds(float _seconds)
    : seconds(_seconds), startTime(engine::Time::timeAsDouble()) {}

bool MyWaitForSeconds::MoveNext() const {
    return engine::Time::timeAsDouble() - startTime + kTimeSlack < seconds;
}

void MyWaitForSeconds::Reset() {
    startTime = engine::Time::timeAsDouble();
}

MyWaitForSeconds::operator engine::Routine() const {
    return Run(*this);
}
