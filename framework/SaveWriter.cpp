/*
 * Queues one encoder per path and lets a single thread drain them in batches. Submit replaces the
 * pending entry and wakes Run, which swaps the whole map out, writes with the lock released and
 * then signals Flush. The queue, both flags and the stored failure are shared under mutex_, and a
 * failed write travels back through failure_ to the next Submit or Flush.
 */
#include "framework/SaveWriter.h"

#include <unistd.h>

#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "framework/DataPersistent.h"

// Never destroyed: the exit handlers flush through it after the static objects begin to go. A forked
// child has no writer thread: it gets a writer of its own and leaves its parent's alone.
SaveWriter& SaveWriter::Shared() {
    static SaveWriter* writer = nullptr;
    static pid_t owner = 0;
    if (!writer || owner != ::getpid()) {
        writer = new SaveWriter();
        owner = ::getpid();
    }
    return *writer;
}

// thread_ is the last member declared, so the mutex, the conditions and the map exist before Run
// uses them.
SaveWriter::SaveWriter() : thread_([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void SaveWriter::Submit(const std::filesystem::path& file, Encode encode) {
    std::unique_lock lock(mutex_);
    pending_.insert_or_assign(file, std::move(encode));
    lock.unlock();
    wake_.notify_one();
    lock.lock();
    RethrowFailure(lock);
}

void SaveWriter::Flush() {
    std::unique_lock lock(mutex_);
    // An empty map is not enough: Run empties pending_ before it writes, and writing_ covers that
    // batch.
    idle_.wait(lock, [this] { return pending_.empty() && !writing_; });
    RethrowFailure(lock);
}

void SaveWriter::RethrowFailure(std::unique_lock<std::mutex>& lock) {
    std::exception_ptr failure = std::exchange(failure_, nullptr);
    lock.unlock();
    if (!failure) return;
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        engine::Debug::LogError(std::string("A save failed: ") + e.what());
        throw;
    }
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !pending_.empty(); });
        if (pending_.empty()) return;  // stopping, nothing left
        std::map<std::filesystem::path, Encode> batch;
        batch.swap(pending_);
        writing_ = true;
        lock.unlock();
        std::exception_ptr failure;
        for (const auto& [file, encode] : batch) {
            try {
                DataPersistent::WriteFile(file, encode());
            } catch (...) {
                // One failing file does not stop the rest of the batch; only the first failure is
                // kept.
                if (!failure) failure = std::current_exception();
            }
        }
        lock.lock();
        writing_ = false;
        // A failure not yet collected wins over a later one.
        if (failure && !failure_) failure_ = failure;
        if (pending_.empty()) idle_.notify_all();
    }
}
