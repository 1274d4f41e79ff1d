#pragma once
// The calls that write a save file (open for writing, write, fsync, rename) go through here, so a test
// can make the disk fail at a chosen call: full (ENOSPC), broken (EIO) or read-only (EROFS). With no
// fault planned each is the system call itself.
#include <sys/types.h>

#include <cstddef>

namespace engine::disk {

enum class Call { Open, Write, Fsync, Rename };

int OpenForWrite(const char* path, int flags, mode_t mode);
ssize_t Write(int fd, const void* data, size_t size);
int Fsync(int fd);
int Rename(const char* from, const char* to);

// The nth call of the kind from now (0: the next one) fails once with error.
void FailCall(Call call, int nth, int error);
// Every call of the kind fails with error until ClearFaults: a full or read-only disk.
void FailEvery(Call call, int error);
// Removes every planned fault and restarts the counts.
void ClearFaults();
// Calls of the kind made since the last ClearFaults, failed ones included.
int CallsMade(Call call);

}  // namespace engine::disk
