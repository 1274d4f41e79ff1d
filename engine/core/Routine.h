#pragma once
// Routines: C++20 coroutines used like enumerators of yield instructions. A routine yields
// nothing (next frame), a game-time or real-time wait, a custom instruction polled once a frame,
// another routine (run nested to its end), a running coroutine to wait for, or a predicate.
// A routine owns (or shares) every custom instruction it waits on: one is yielded by value or as a
// shared_ptr, never by reference, so nothing it polls can die under it.
#include <concepts>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/core/FramePool.h"

namespace engine {

class Routine;

// Waits in scaled game time; each waiter gets its own deadline.
struct WaitForSeconds {
    float seconds = 0;
};

// Waits in unscaled real time.
struct WaitForSecondsRealtime {
    float seconds = 0;
};

// Polled once a frame until keepWaiting() turns false.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
    // Called when a routine starts waiting on it (lets shared waits set their deadline).
    virtual void OnWaitBegin() {}
};

struct WaitUntil {
    std::function<bool()> predicate;
};

struct WaitWhile {
    std::function<bool()> predicate;
};

// Handle of a coroutine started on a component.
struct Coroutine {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(const Coroutine&, const Coroutine&) = default;
};

struct NextFrame {};

using YieldInstruction =
    std::variant<NextFrame, WaitForSeconds, WaitForSecondsRealtime, std::shared_ptr<CustomYieldInstruction>,
                 std::shared_ptr<Routine>, Coroutine, WaitUntil, WaitWhile>;

class Routine {
public:
    struct promise_type {
        YieldInstruction current;
        std::exception_ptr error;

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::ReleaseFrame(frame, size);
        }

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }

        std::suspend_always yield_value(std::nullptr_t) {
            current = NextFrame{};
            return {};
        }
        std::suspend_always yield_value(NextFrame) {
            current = NextFrame{};
            return {};
        }
        std::suspend_always yield_value(WaitForSeconds w) {
            current = w;
            return {};
        }
        std::suspend_always yield_value(WaitForSecondsRealtime w) {
            current = w;
            return {};
        }
        // A custom instruction yielded by value is moved into the routine and lives as long as its wait.
        template <class W>
        requires std::derived_from<W, CustomYieldInstruction> &&(!std::is_reference_v<W>)std::suspend_always
            yield_value(W&& w) {
            current = std::shared_ptr<CustomYieldInstruction>(
                std::allocate_shared<W>(detail::FrameAllocator<W>{}, std::move(w)));
            return {};
        }
        // A shared instruction (one several routines wait on) is kept alive by every routine waiting.
        template <class W>
        requires std::derived_from<W, CustomYieldInstruction> std::suspend_always yield_value(
            std::shared_ptr<W> w) {
            current = std::shared_ptr<CustomYieldInstruction>(std::move(w));
            return {};
        }
        // Refused: an instruction held elsewhere could be destroyed while the routine polls it.
        // Yield it by value, or share it through a shared_ptr.
        std::suspend_always yield_value(CustomYieldInstruction&) = delete;
        std::suspend_always yield_value(CustomYieldInstruction*) = delete;
        std::suspend_always yield_value(Routine&& nested) {
            current = std::allocate_shared<Routine>(detail::FrameAllocator<Routine>{}, std::move(nested));
            return {};
        }
        std::suspend_always yield_value(Coroutine c) {
            current = c;
            return {};
        }
        std::suspend_always yield_value(WaitUntil w) {
            current = std::move(w);
            return {};
        }
        std::suspend_always yield_value(WaitWhile w) {
            current = std::move(w);
            return {};
        }
        // Whatever another routine yielded, passed on as is (a routine that steps one by hand).
        std::suspend_always yield_value(const YieldInstruction& w) {
            current = w;
            return {};
        }
        std::suspend_always yield_value(YieldInstruction&& w) {
            current = std::move(w);
            return {};
        }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Destroy(); }

    // Runs to the next yield. Returns false once the routine has ended; rethrows what escaped it.
    bool MoveNext();
    // The instruction of the last yield.
    const YieldInstruction& Current() const { return handle_.promise().current; }
    bool done() const { return !handle_ || handle_.done(); }
    bool valid() const { return static_cast<bool>(handle_); }

private:
    friend class RoutineStepper;
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

// Steps a routine with its nested routines: a routine it yields starts at once and hands control
// back to its parent in the same step when it ends.
// Two modes. Scheduled (Start, then Tick once a frame) honours the yield instructions; the
// scheduler of component coroutines runs this way. By hand (Step) runs to the next instruction and
// leaves the wait to the caller: a routine that drives another one yields Current() as is, so every
// frame-long wait inside is one step it can cut in after.
class RoutineStepper {
public:
    RoutineStepper() = default;
    explicit RoutineStepper(Routine routine);
    RoutineStepper(RoutineStepper&& o) noexcept;
    RoutineStepper& operator=(RoutineStepper&& o) noexcept;
    RoutineStepper(const RoutineStepper&) = delete;
    RoutineStepper& operator=(const RoutineStepper&) = delete;
    ~RoutineStepper() { Clear(); }

    // First step: runs the routine up to its first yield (in the frame it was started).
    // Returns false when the routine has finished.
    bool Start();
    // Later frames: resumes when the current instruction is satisfied. Returns false when finished.
    bool Tick();
    // By hand: runs to the next yield of the innermost routine that is not a nested routine, without
    // waiting on the one before. Returns false when finished; rethrows what escaped (and abandons
    // the routine).
    bool Step();
    // What the innermost routine yielded last; only while not finished.
    const YieldInstruction& Current() const { return top_.promise().current; }
    // Abandons the routine: it is never resumed again. The outermost routine goes first.
    void Clear();
    bool finished() const { return !running_; }

    // Answers whether a coroutine is still running (for waits on another coroutine).
    static void SetCoroutineQuery(std::function<bool(Coroutine)> isRunning);

private:
    bool Advance();
    void BeginWait();
    bool Satisfied();
    // The innermost routine ended: its parent (if any) becomes the innermost.
    void Pop();
    // Destroys what a clear from inside a step set aside.
    void ReleaseParked();

    // Held in place rather than shared: a stepper resumes its innermost routine every frame through
    // top_ alone, without reaching into a list or a shared block.
    Routine root_;
    // The nested routines below the root, outermost first; each is also held by its parent's yield.
    // Frame-pool storage: a unit starts steppers as it switches tasks.
    std::vector<std::shared_ptr<Routine>, detail::FrameAllocator<std::shared_ptr<Routine>>> nested_;
    // The innermost routine's frame (null for a routine that never had one).
    Routine::Handle top_;
    double deadline_ = 0;
    bool running_ = false;
    // A routine may clear or replace its own stepper (a task that ends itself): its frame is still
    // running then, so it is set aside and destroyed once it has suspended.
    bool resuming_ = false;
    uint32_t clears_ = 0;
    std::vector<Routine> parkedRoots_;
    std::vector<std::shared_ptr<Routine>> parkedNested_;
};

}  // namespace engine

namespace engine {

// A real-time wait meant to be shared: the first waiter sets the deadline and everyone waiting
// on it at the same time ends there; once it ends, the next waiter starts a fresh deadline.
class SharedRealtimeWait : public CustomYieldInstruction {
public:
    explicit SharedRealtimeWait(float seconds) : seconds_(seconds) {}
    float seconds() const { return seconds_; }
    bool keepWaiting() override;
    void OnWaitBegin() override;

private:
    float seconds_;
    double deadline_ = -1;
    int64_t endedFrame_ = -1;
    int64_t lastPollFrame_ = -1;
};

}  // namespace engine
