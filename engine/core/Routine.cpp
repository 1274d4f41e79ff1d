#include "engine/core/Routine.h"

#include "engine/core/Check.h"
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

RoutineStepper::RoutineStepper(Routine routine)
    : root_(std::move(routine)), top_(root_.handle_), running_(true) {}

RoutineStepper::RoutineStepper(RoutineStepper&& o) noexcept
    : root_(std::move(o.root_)),
      nested_(std::move(o.nested_)),
      top_(std::exchange(o.top_, {})),
      deadline_(o.deadline_),
      running_(std::exchange(o.running_, false)) {
    o.nested_.clear();
}

RoutineStepper& RoutineStepper::operator=(RoutineStepper&& o) noexcept {
    if (this != &o) {
        Clear();
        root_ = std::move(o.root_);
        nested_ = std::move(o.nested_);
        o.nested_.clear();
        top_ = std::exchange(o.top_, {});
        deadline_ = o.deadline_;
        running_ = std::exchange(o.running_, false);
    }
    return *this;
}

void RoutineStepper::Clear() {
    top_ = {};
    running_ = false;
    ++clears_;
    if (resuming_) {
        if (root_.valid()) parkedRoots_.push_back(std::move(root_));
        for (auto& n : nested_) parkedNested_.push_back(std::move(n));
        nested_.clear();
        return;
    }
    root_ = Routine();
    nested_.clear();
}

void RoutineStepper::ReleaseParked() {
    // Outermost first, as a plain clear does.
    parkedRoots_.clear();
    parkedNested_.clear();
}

void RoutineStepper::SetCoroutineQuery(std::function<bool(Coroutine)> isRunning) {
    coroutineQuery() = std::move(isRunning);
}

bool RoutineStepper::Start() {
    return Advance();
}

bool RoutineStepper::Tick() {
    if (!running_) return false;
    if (!Satisfied()) return true;
    return Advance();
}

bool RoutineStepper::Advance() {
    if (!Step()) return false;
    BeginWait();
    return true;
}

void RoutineStepper::Pop() {
    if (nested_.empty()) {
        Clear();
        return;
    }
    nested_.pop_back();
    top_ = nested_.empty() ? root_.handle_ : nested_.back()->handle_;
}

// Resumes the innermost routine; nested routines start at once and hand control back to their
// parent in the same step when they end.
bool RoutineStepper::Step() {
    if (!ENGINE_CHECK(!resuming_, "RoutineStepper", "stepped from inside its own step")) return running_;
    while (running_) {
        const Routine::Handle top = top_;
        if (!top || top.done()) {
            Pop();
            continue;
        }
        const uint32_t clears = clears_;
        resuming_ = true;
        top.resume();
        resuming_ = false;
        const std::exception_ptr error = std::exchange(top.promise().error, nullptr);
        const bool clearedWithin = clears_ != clears;
        if (clearedWithin) ReleaseParked();
        if (error) {
            Clear();
            std::rethrow_exception(error);
        }
        // Cleared or replaced by the routine itself: the one that ran is done with here, and a
        // replacement starts at the next step.
        if (clearedWithin) return running_;
        if (top.done()) {
            Pop();
            continue;
        }
        if (auto* nested = std::get_if<std::shared_ptr<Routine>>(&top.promise().current)) {
            nested_.push_back(*nested);
            top_ = nested_.back()->handle_;
            continue;
        }
        return true;
    }
    return false;
}

void RoutineStepper::BeginWait() {
    const YieldInstruction& cur = Current();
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
    const YieldInstruction& cur = Current();
    // The wait of nearly every step.
    if (std::holds_alternative<NextFrame>(cur)) return true;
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
