/*
 * Puts a fault check in front of four system calls. Each wrapper asks Take first; a non-zero
 * answer becomes errno and a return of -1, and the disk is not touched. FailCall, FailEvery and
 * ClearFaults edit the table Take reads, under one mutex, so a plan applies to whichever thread
 * makes the call.
 */
#include "engine/core/DiskFaults.h"

#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <mutex>

namespace engine::disk {
namespace {

struct Plan {
    int calls = 0;
    int failAt = -1;  // the call count that fails once; -1 for none
    int onceError = 0;
    int everyError = 0;  // non-zero: every call fails
};

struct State {
    std::mutex mutex;
    // Indexed by the value of Call, so a new kind of call needs a larger array.
    std::array<Plan, 4> plans{};
};

State& Shared() {
    static State state;
    return state;
}

// The error the call must fail with, or 0 to make it; counts the call either way.
int Take(Call call) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Plan& p = s.plans[static_cast<size_t>(call)];
    const int index = p.calls++;
    // A standing error comes first, yet the count has moved on: a single fault whose turn passes
    // meanwhile does not fire later.
    if (p.everyError != 0) return p.everyError;
    if (index == p.failAt) {
        p.failAt = -1;
        return p.onceError;
    }
    return 0;
}

}  // namespace

int OpenForWrite(const char* path, int flags, mode_t mode) {
    if (const int error = Take(Call::Open)) {
        errno = error;
        return -1;
    }
    return ::open(path, flags, mode);
}

ssize_t Write(int fd, const void* data, size_t size) {
    if (const int error = Take(Call::Write)) {
        errno = error;
        return -1;
    }
    return ::write(fd, data, size);
}

int Fsync(int fd) {
    if (const int error = Take(Call::Fsync)) {
        errno = error;
        return -1;
    }
    return ::fsync(fd);
}

int Rename(const char* from, const char* to) {
    if (const int error = Take(Call::Rename)) {
        errno = error;
        return -1;
    }
    return std::rename(from, to);
}

void FailCall(Call call, int nth, int error) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    Plan& p = s.plans[static_cast<size_t>(call)];
    // After three calls, nth 0 gives failAt 3, which is the index Take hands the next call. A kind
    // holds one such fault, so a second FailCall replaces the first.
    p.failAt = p.calls + nth;
    p.onceError = error;
}

void FailEvery(Call call, int error) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.plans[static_cast<size_t>(call)].everyError = error;
}

void ClearFaults() {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    s.plans = {};
}

int CallsMade(Call call) {
    State& s = Shared();
    std::lock_guard lock(s.mutex);
    return s.plans[static_cast<size_t>(call)].calls;
}

}  // namespace engine::disk
