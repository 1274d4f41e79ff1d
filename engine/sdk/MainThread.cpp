/*
 * Passes calls through two lists, incoming_ and then due_, so that a call waits out one drain and
 * runs in the next.
 */
#include "engine/sdk/MainThread.h"

#include "engine/core/Engine.h"
#include "engine/core/Guarded.h"
#include "engine/core/World.h"

namespace engine {
namespace {
struct State {
    std::shared_ptr<MainThreadQueue> queue;
};
}  // namespace

void MainThreadQueue::Post(std::function<void()> fn) {
    std::lock_guard lock(mutex_);
    incoming_.push_back(std::move(fn));
}

void MainThreadQueue::Drain() {
    std::deque<std::function<void()>> run;
    {
        std::lock_guard lock(mutex_);
        run.swap(due_);
        // due_ is empty after the first swap, so this leaves incoming_ empty. The calls run after
        // the lock is released and may therefore Post again.
        due_.swap(incoming_);
    }
    for (auto& fn : run) detail::RunGuarded("main-thread call", fn);
}

bool MainThreadQueue::empty() const {
    std::lock_guard lock(mutex_);
    return incoming_.empty() && due_.empty();
}

std::shared_ptr<MainThreadQueue> MainThread::Queue() {
    State& s = World::Current().Get<State>();
    if (!s.queue) {
        s.queue = std::make_shared<MainThreadQueue>();
        // A weak pointer keeps the registered system from extending the queue's life.
        std::weak_ptr<MainThreadQueue> weak = s.queue;
        Engine::AddSystem(Phase::PostUpdate, "main-thread calls", [weak] {
            if (auto q = weak.lock()) q->Drain();
        });
    }
    return s.queue;
}

}  // namespace engine
