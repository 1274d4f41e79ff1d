#pragma once
// Writes save files off the main thread. The main thread hands over a copy of a file's record, ready to
// encode; one writer thread encodes and writes the latest record of each file (temporary file, flush,
// rename), so a burst of saves to one file costs one encoding and one write, and the main thread never
// waits for the disk. Every file on disk is always a whole record: the last one written, or the previous
// one while a write is under way.
//
// A failed write is kept: the next Submit or Flush on the main thread logs it once and throws it.
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

class SaveWriter {
public:
    static SaveWriter& Shared();

    SaveWriter();
    ~SaveWriter();  // writes what is still pending
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // Gives the bytes of the file's record; runs on the writer thread.
    using Encode = std::function<std::vector<uint8_t>()>;

    // Replaces any pending record of the same file. Throws an earlier write's failure, once, after
    // queueing.
    void Submit(const std::filesystem::path& file, Encode encode);
    // Returns once everything submitted so far is on disk. Throws an earlier write's failure, once.
    void Flush();

private:
    void Run();
    void RethrowFailure(std::unique_lock<std::mutex>& lock);

    std::mutex mutex_;
    std::condition_variable wake_;  // the writer: work or stop
    std::condition_variable idle_;  // the main thread: a batch is done
    std::map<std::filesystem::path, Encode> pending_;
    bool writing_ = false;
    bool stop_ = false;
    std::exception_ptr failure_;
    std::thread thread_;
};
