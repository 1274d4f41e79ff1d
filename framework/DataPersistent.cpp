/*
 * Puts whole files on disk and reads them back for the header's templates, which do the
 * serialising. Writes go through WriteFile, which reports a failure as std::system_error;
 * WriteOrKeep catches that type and turns it into false. ReadFile throws std::runtime_error
 * instead, which ReadTexture2D logs and turns into an absent result. WriteFile and Settle must
 * build the temporary name the same way, or leftovers would not be found. The only state kept
 * between calls is WriteOrKeep's set of failing paths, guarded by a mutex.
 */
#include "framework/DataPersistent.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <set>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/UniqueFd.h"

namespace fs = std::filesystem;

namespace {

[[noreturn]] void ThrowErrno(int error, const std::string& what) {
    throw std::system_error(error, std::generic_category(), what);
}

// One call may take fewer bytes than offered: if the first of 100 bytes' writes takes 60, done
// becomes 60 and the next call offers the remaining 40.
void WriteAll(int fd, std::span<const uint8_t> bytes, const fs::path& tmp) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = engine::disk::Write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            // A signal interrupted the call before it wrote anything, so done stands and the same
            // range is offered again.
            if (errno == EINTR) continue;
            ThrowErrno(errno, "cannot write " + tmp.string());
        }
        done += static_cast<size_t>(n);
    }
}

}  // namespace

fs::path DataPersistent::ResolvePath(const std::string& path, bool saveInPersistentFolder) {
    if (!saveInPersistentFolder) return fs::path(path);
    // Joined as text because the path operator / would drop the folder when the key starts with a
    // slash.
    return fs::path(engine::Application::persistentDataPath().string() + "/" + path);
}

std::vector<uint8_t> DataPersistent::ReadFile(const fs::path& file, size_t maxBytes) {
    engine::UniqueFd fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) throw std::runtime_error("Could not find file '" + file.string() + "'.");
        throw std::runtime_error("Cannot open '" + file.string() + "': " + std::strerror(errno));
    }
    // Asks the open descriptor, not the path, so type and size belong to the file read below even
    // if the name is replaced meanwhile.
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0)
        throw std::runtime_error("Cannot read '" + file.string() + "': " + std::strerror(errno));
    if (!S_ISREG(st.st_mode)) throw std::runtime_error("'" + file.string() + "' is not a file.");
    // Checked before the buffer is allocated; a file of exactly maxBytes still passes.
    if (static_cast<uintmax_t>(st.st_size) > maxBytes)
        throw std::runtime_error("'" + file.string() + "' is " + std::to_string(st.st_size) +
                                 " bytes long, more than a save file may be.");
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size));
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::read(fd.get(), bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error("Cannot read '" + file.string() + "': " + std::strerror(errno));
        }
        if (n == 0) break;  // shrank while we read: what is there is the file
        done += static_cast<size_t>(n);
    }
    // Cuts the unread tail: if the size was 10 but the data ended after 6 bytes, 6 are returned.
    // Bytes appended after the size was taken are not read.
    bytes.resize(done);
    return bytes;
}

void DataPersistent::WriteFile(const fs::path& file, std::span<const uint8_t> bytes) {
    fs::path tmp = file;
    tmp += ".tmp";
    // A leftover from a crash is simply overwritten; never follow a link planted under that name.
    engine::UniqueFd fd(
        engine::disk::OpenForWrite(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644));
    if (fd.get() < 0) ThrowErrno(errno, "cannot create " + tmp.string());
    try {
        WriteAll(fd.get(), bytes, tmp);
        // Must come before the rename; otherwise a crash could leave the final name pointing at
        // data that never reached the disk.
        if (engine::disk::Fsync(fd.get()) != 0) ThrowErrno(errno, "cannot flush " + tmp.string());
        // Closed explicitly because closing can still report a write error, and here the old file
        // is still in place.
        if (fd.Close() != 0) ThrowErrno(errno, "cannot close " + tmp.string());
        if (engine::disk::Rename(tmp.c_str(), file.c_str()) != 0)
            ThrowErrno(errno, "cannot replace " + file.string());
    } catch (...) {
        ::unlink(tmp.c_str());
        throw;
    }
    // The rename reaches the disk with the folder's entry; the file is complete either way.
    const int dir = ::open(file.parent_path().empty() ? "." : file.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Best effort: the rename has already succeeded, so a folder that cannot be opened is no
    // failure.
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

bool DataPersistent::WriteOrKeep(const fs::path& file, std::span<const uint8_t> bytes) {
    // The files whose last write failed: the next failures are not logged again.
    static std::mutex mutex;
    static std::set<std::string> failing;
    try {
        WriteFile(file, bytes);
    } catch (const std::system_error& e) {
        // Taken after the write, so the lock covers the set and the logging but not the disk work.
        std::lock_guard lock(mutex);
        // insert reports true only for a path not yet in the set, so a run of failures logs its
        // first one.
        if (failing.insert(file.string()).second)
            engine::Debug::LogError("Cannot save " + file.string() + " (" + e.what() +
                                    "); the game goes on and the next save writes the latest state");
        return false;
    }
    engine::Debug::Log("Saving " + file.string() + " success!");
    std::lock_guard lock(mutex);
    if (failing.erase(file.string()) > 0) engine::Debug::Log("Saved " + file.string() + " again");
    return true;
}

void DataPersistent::Settle(const fs::path& file) {
    fs::path tmp = file;
    tmp += ".tmp";
    ::unlink(tmp.c_str());
}

void DataPersistent::ClearData(const std::string& path, bool saveInPersistentFolder) {
    const fs::path file = ResolvePath(path, saveInPersistentFolder);
    // Goes first so that no temporary copy of the record outlives its deletion.
    Settle(file);
    if (::unlink(file.c_str()) != 0 && errno != ENOENT) ThrowErrno(errno, "cannot delete " + file.string());
}

void DataPersistent::SaveTexture2D(const std::string& path, const Texture2D& texture,
                                   bool saveInPersistentFolder) {
    const fs::path file = ResolvePath(path, saveInPersistentFolder);
    WriteFile(file, texture.EncodeToPNG());
    engine::Debug::Log("Saving " + file.string() + " success!");
}

std::optional<Texture2D> DataPersistent::ReadTexture2D(const std::string& path, int width, int height,
                                                       bool saveInPersistentFolder) {
    try {
        const std::vector<uint8_t> bytes =
            ReadFile(ResolvePath(path, saveInPersistentFolder), kMaxImageBytes);
        Texture2D texture(width, height);
        texture.LoadImage(bytes);
        return texture;
    } catch (const std::exception& e) {
        engine::Debug::Log(e.what());
        return std::nullopt;
    }
}

std::optional<fs::path> DataPersistent::SetAside(const std::string& path, bool saveInPersistentFolder) {
    const fs::path file = ResolvePath(path, saveInPersistentFolder);
    Settle(file);
    std::error_code ec;
    // Looks at the entry itself without following it, so a link whose target is gone still counts
    // as present.
    if (!fs::exists(fs::symlink_status(file, ec))) return std::nullopt;
    // Tries .corrupt, then .corrupt.1 up to .corrupt.999; with the first two names taken, n = 2
    // gives .corrupt.2.
    for (int n = 0; n < 1000; ++n) {
        fs::path aside = file;
        aside += n == 0 ? ".corrupt" : ".corrupt." + std::to_string(n);
        // A rename would replace an existing file, so a taken name is skipped to keep the earlier
        // copy.
        if (fs::exists(fs::symlink_status(aside, ec))) continue;
        fs::rename(file, aside, ec);
        if (ec) {
            engine::Debug::LogError("Cannot move the unreadable " + file.string() +
                                    " aside: " + ec.message());
            return std::nullopt;
        }
        engine::Debug::LogWarning("Kept the unreadable " + file.string() + " as " + aside.string());
        return aside;
    }
    engine::Debug::LogError("Too many unreadable copies next to " + file.string());
    return std::nullopt;
}
