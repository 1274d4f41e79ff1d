#include "engine/core/Routine.h"

#include "engine/core/Time.h"

namespace engine {
namespace {
// Waits compare against accumulated floating time; a hair of slack keeps 10 x 0.1 s equal to 1 s.
constexpr double kTimeSlack = 1e-6;

std::function<bool(Coroutine)>& coroutineQuery() {
    static std::function<bool(Coroutine)> q;
    return q;
}
}  // namespace

bool Routine::MoveNext() {
    if (!handle_ || handle_.done()) return false;
    handle_.resume();
    if (auto error = handle_.promise().error) {
        handle_.promise().error = nullptr;
        std::rethrow_exception(error);
    }
    return !handle_.done();
}

RoutineStepper::RoutineStepper(Routine routine) {
    stack_.push_back(std::allocate_shared<Routine>(detail::FrameAllocator<Routine>{}, std::move(routine)));
}

void RoutineStepper::SetCoroutineQuery(std::function<bool(Coroutine)> isRunning) {
    coroutineQuery() = std::move(isRunning);
}

bool RoutineStepper::Start() {
    return Advance();
}

bool RoutineStepper::Tick() {
    if (stack_.empty()) return false;
    if (!Satisfied()) return true;
    return Advance();
}

bool RoutineStepper::Advance() {
    if (!Step()) return false;
    BeginWait();
    return true;
}

// Resumes the innermost routine; nested routines start at once and hand control back to their
// parent in the same step when they end.
bool RoutineStepper::Step() {
    while (!stack_.empty()) {
        std::shared_ptr<Routine> top = stack_.back();
        bool alive;
        try {
            alive = top->MoveNext();
        } catch (...) {
            stack_.clear();
            throw;
        }
        if (!alive) {
            stack_.pop_back();
            continue;
        }
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&top->Current())) {
            stack_.push_back(*nested);
            continue;
        }
        return true;
    }
    return false;
}

void RoutineStepper::BeginWait() {
    const YieldInstruction& cur = stack_.back()->Current();
    if (auto* w = std::get_if<WaitForSeconds>(&cur)) {
        deadline_ = Time::timeAsDouble() + w->seconds;
    } else if (auto* r = std::get_if<WaitForSecondsRealtime>(&cur)) {
        deadline_ = Time::unscaledTimeAsDouble() + r->seconds;
    } else if (auto* s = std::get_if<std::shared_ptr<CustomYieldInstruction>>(&cur)) {
        if (*s) (*s)->OnWaitBegin();
    }
}

// Checked once a frame, never in the frame of the yield itself, so every wait costs a frame.
bool RoutineStepper::Satisfied() {
    const YieldInstruction& cur = stack_.back()->Current();
    return std::visit(
        [&](const auto& w) -> bool {
            using W = std::decay_t<decltype(w)>;
            if constexpr (std::is_same_v<W, NextFrame>) {
                return true;
            } else if constexpr (std::is_same_v<W, WaitForSeconds>) {
                return Time::timeAsDouble() + kTimeSlack >= deadline_;
            } else if constexpr (std::is_same_v<W, WaitForSecondsRealtime>) {
                return Time::unscaledTimeAsDouble() + kTimeSlack >= deadline_;
            } else if constexpr (std::is_same_v<W, std::shared_ptr<CustomYieldInstruction>>) {
                return !w || !w->keepWaiting();
            } else if constexpr (std::is_same_v<W, std::shared_ptr<Routine>>) {
                return true;
            } else if constexpr (std::is_same_v<W, Coroutine>) {
                auto& q = coroutineQuery();
                return !q || !q(w);
            } else if constexpr (std::is_same_v<W, WaitUntil>) {
                return !w.predicate || w.predicate();
            } else {
                return !w.predicate || !w.predicate();
            }
        },
        cur);
}

}  // namespace engine

namespace engine {

void SharedRealtimeWait::OnWaitBegin() {
    // Waiters poll every frame; when nobody polled last frame, everyone who waited was stopped and
    // the old deadline belongs to no one.
    const bool abandoned = lastPollFrame_ < Time::frameCount() - 1;
    if (deadline_ < 0 || abandoned) deadline_ = Time::unscaledTimeAsDouble() + seconds_;
    lastPollFrame_ = Time::frameCount();
}

bool SharedRealtimeWait::keepWaiting() {
    lastPollFrame_ = Time::frameCount();
    // Every waiter polled in the frame the deadline passed ends with the first one.
    if (deadline_ < 0 && endedFrame_ == Time::frameCount()) return false;
    if (deadline_ < 0) deadline_ = Time::unscaledTimeAsDouble() + seconds_;
    if (Time::unscaledTimeAsDouble() + kTimeSlack < deadline_) return true;
    deadline_ = -1;
    endedFrame_ = Time::frameCount();
    return false;
}

}  // namespace engine
