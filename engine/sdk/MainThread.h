#pragma once
// Hands work from the SDK stand-ins (and their worker threads) to the frame loop. A posted call runs
// in the PostUpdate phase of the frame after the one that saw it, so a call made from game code
// never answers inside the same call, and never later than two frames.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

namespace engine {

class MainThreadQueue {
public:
    // Safe from any thread.
    void Post(std::function<void()> fn);
    // Main thread only: runs what became due, then makes the newer posts due for the next drain.
    void Drain();
    bool empty() const;

private:
    mutable std::mutex mutex_;
    std::deque<std::function<void()>> incoming_;
    std::deque<std::function<void()>> due_;
};

class MainThread {
public:
    // The queue of the current world; registers its drain with the frame loop on first use.
    // A worker keeps the shared pointer, so a post after an engine reset lands in a dead queue
    // that nobody drains instead of in freed memory.
    static std::shared_ptr<MainThreadQueue> Queue();
    static void Post(std::function<void()> fn) { Queue()->Post(std::move(fn)); }
};

}  // namespace engine
