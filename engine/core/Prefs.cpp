/*
 * Keeps typed settings in a map in memory and mirrors them to one JSON file. The first call loads
 * the file, reads are then answered from the map, and a change goes into the map and straight on
 * to SaveLocked, which compares, writes a temporary file and renames it. Everything shares one
 * PrefsState, whose mutex each public method takes once, directly or through Get and Set; helpers
 * that receive the state expect it held. The mutex is not recursive, so a public method must not
 * call another while holding it.
 */
#include "engine/core/Prefs.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>
#include <variant>

#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DeadTemporaries.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/FileAside.h"
#include "engine/core/Guarded.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Value = std::variant<int, float, std::string>;

constexpr const char* kFileName = "prefs.json";
// Far above anything the game stores; a bigger file is not ours.
constexpr std::uintmax_t kMaxFileSize = 8u << 20;

// The mutex guards every other field. The file path is settled at load time and stays the same
// until Reload, even if the data folder changes meanwhile.
struct PrefsState {
    std::mutex mutex;
    bool loaded = false;
    fs::path file;
    std::map<std::string, Value> values;
    // Set by a failed save: the next failures say nothing more, the next success says so.
    bool failing = false;
};

PrefsState& State() {
    static PrefsState state;
    return state;
}

// JSON has no NaN or infinities; they are kept as words so every float comes back bit for bit.
json FloatToJson(float f) {
    // nlohmann's dump would write these as null, which FloatFromJson refuses, and one refused
    // value sets the whole file aside.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);  // shortest text of the double: reads back to the same float
}

float FloatFromJson(const json& j) {
    if (j.is_number()) return static_cast<float>(j.get<double>());
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    throw std::runtime_error("not a float");
}

// The section a value sits in records its kind, since FromJson goes by the section. Both std::map
// and json objects keep their keys sorted, so equal values give equal text, which FileHolds relies
// on.
json ToJson(const std::map<std::string, Value>& values) {
    json ints = json::object(), floats = json::object(), strings = json::object();
    for (const auto& [key, v] : values) {
        if (const int* i = std::get_if<int>(&v))
            ints[key] = *i;
        else if (const float* f = std::get_if<float>(&v))
            floats[key] = FloatToJson(*f);
        else
            strings[key] = std::get<std::string>(v);
    }
    return json{{"version", 1}, {"int", ints}, {"float", floats}, {"string", strings}};
}

// Throws on anything that is not a file we wrote.
std::map<std::string, Value> FromJson(const json& j) {
    if (!j.is_object()) throw std::runtime_error("not an object");
    std::map<std::string, Value> out;
    // A missing section counts as empty; one of the wrong type fails the whole file. The returned
    // pointer leads into j.
    auto section = [&](const char* name) -> const json* {
        auto it = j.find(name);
        if (it == j.end()) return nullptr;
        if (!it->is_object()) throw std::runtime_error(std::string("\"") + name + "\" is not an object");
        return &*it;
    };
    if (const json* ints = section("int")) {
        for (const auto& [key, v] : ints->items()) {
            if (!v.is_number_integer()) throw std::runtime_error("int \"" + key + "\" is not an integer");
            // The parser stores non-negative integers as unsigned, so each signedness is compared
            // in its own type: 3000000000 is refused against 2147483647, and a value above the
            // int64 range cannot wrap round to a small negative one.
            const bool inRange = v.is_number_unsigned()
                                     ? v.get<uint64_t>() <= uint64_t{INT_MAX}
                                     : v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
            if (!inRange) throw std::runtime_error("int \"" + key + "\" is out of range");
            out[key] = static_cast<int>(v.get<int64_t>());
        }
    }
    // All sections fill one map, so a key repeated in a later section replaces the earlier value:
    // floats win over ints, strings over both.
    if (const json* floats = section("float")) {
        for (const auto& [key, v] : floats->items()) {
            try {
                out[key] = FloatFromJson(v);
            } catch (const std::runtime_error&) {
                throw std::runtime_error("float \"" + key + "\" is not a number");
            }
        }
    }
    if (const json* strings = section("string")) {
        for (const auto& [key, v] : strings->items()) {
            if (!v.is_string()) throw std::runtime_error("string \"" + key + "\" is not a string");
            out[key] = v.get<std::string>();
        }
    }
    return out;
}

std::map<std::string, Value> ReadFile(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return {};
    std::string why;
    try {
        const std::uintmax_t size = fs::file_size(file);
        if (size > kMaxFileSize) throw std::runtime_error("file of " + std::to_string(size) + " bytes");
        std::ifstream in(file, std::ios::binary);
        if (!in) throw std::runtime_error("cannot open");
        std::string text(static_cast<size_t>(size), '\0');
        in.read(text.data(), static_cast<std::streamsize>(size));
        // If the file shrank after its size was taken, this keeps zero bytes off the end of the
        // text.
        text.resize(static_cast<size_t>(in.gcount()));
        return FromJson(json::parse(text));
    } catch (const std::exception& e) {
        why = e.what();
    }
    // A file we cannot read is kept for a human to look at; the preferences start empty.
    SetFileAside(file, why + "; the preferences start empty");
    return {};
}

bool WriteAll(int fd, const std::string& text) {
    size_t done = 0;
    while (done < text.size()) {
        // A write may take only part: if 100 of 300 bytes go through, done is 100 and the next
        // round asks for the other 200.
        const ssize_t n = disk::Write(fd, text.data() + done, text.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Temporary file in the same folder, flushed to disk, then renamed over the old one. Empty, or what
// failed and why.
std::string WriteAtomically(const fs::path& file, const std::string& text) {
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    fs::path tmp = file;
    // The process id keeps two running copies off each other's temporary file: process 4242 writes
    // prefs.json.tmp.4242.
    tmp += ".tmp." + std::to_string(::getpid());
    const char* failed = nullptr;
    int error = 0;
    const int fd = disk::OpenForWrite(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        failed = "open";
        error = errno;
    } else {
        // The data must be on disk before the rename, or a power cut could leave the real name on
        // an incomplete file.
        if (!WriteAll(fd, text))
            failed = "write";
        else if (disk::Fsync(fd) != 0)
            failed = "fsync";
        // Taken now, because close and unlink may overwrite errno.
        if (failed) error = errno;
        if (::close(fd) != 0 && !failed) {
            failed = "close";
            error = errno;
        }
        if (!failed && disk::Rename(tmp.c_str(), file.c_str()) != 0) {
            failed = "rename";
            error = errno;
        }
        // The old file is still in place here, as the rename is the last step that can fail.
        if (failed) ::unlink(tmp.c_str());
    }
    if (failed) return std::string(failed) + ": " + std::strerror(error);
    // The rename itself reaches the disk with the folder's entry.
    const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return {};
}

// Callers hold the mutex.
void EnsureLoaded(PrefsState& s) {
    if (s.loaded) return;
    s.file = Application::persistentDataPath() / kFileName;
    RemoveDeadTemporaries(s.file);
    s.values = ReadFile(s.file);
    // Set last, so if loading throws, the next call starts over.
    s.loaded = true;
}

// True when the file holds exactly `text`.
bool FileHolds(const fs::path& file, const std::string& text) {
    std::error_code ec;
    if (fs::file_size(file, ec) != text.size() || ec) return false;
    std::ifstream in(file, std::ios::binary);
    std::string held(text.size(), '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    return in && held == text;
}

bool SaveLocked(PrefsState& s) {
    // Save can be the first call of a run; without loading, the empty map would overwrite the
    // stored settings.
    EnsureLoaded(s);
    const std::string text = ToJson(s.values).dump(1, '\t');
    // Saving what the file already holds (a warm start saves unchanged settings) writes nothing: its
    // flush to disk would cost a headless start more than all of its frames.
    if (!s.failing && FileHolds(s.file, text)) return true;
    // After a failure the comparison above is skipped, so a write is really tried and its success
    // clears the flag and gets logged.
    const std::string failure = WriteAtomically(s.file, text);
    if (!failure.empty()) {
        // One line for a disk that stays full or read-only, not one for every change.
        if (!s.failing)
            Debug::LogError("PlayerPrefs: cannot save " + s.file.string() + " (" + failure +
                            "); the settings stay in memory and the next change saves them");
        s.failing = true;
        return false;
    }
    if (s.failing) Debug::Log("PlayerPrefs: saved " + s.file.string() + " again");
    s.failing = false;
    return true;
}

template <class T>
T Get(const std::string& key, T fallback) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    auto it = s.values.find(key);
    if (it == s.values.end()) return fallback;
    // There is no conversion between kinds: a key set by SetInt and read by GetFloat gives the
    // fallback, though HasKey says true.
    if (const T* v = std::get_if<T>(&it->second)) return *v;
    return fallback;
}

void Set(const std::string& key, Value value) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    s.values[key] = std::move(value);
    // The result is dropped: after a failed save the value still answers reads, and the next save
    // writes the whole map.
    SaveLocked(s);
}

}  // namespace

int PlayerPrefs::GetInt(const std::string& key, int defaultValue) {
    return Get<int>(key, defaultValue);
}
void PlayerPrefs::SetInt(const std::string& key, int value) {
    Set(key, value);
}
float PlayerPrefs::GetFloat(const std::string& key, float defaultValue) {
    return Get<float>(key, defaultValue);
}
void PlayerPrefs::SetFloat(const std::string& key, float value) {
    Set(key, value);
}

std::string PlayerPrefs::GetString(const std::string& key, const std::string& defaultValue) {
    return Get<std::string>(key, defaultValue);
}
void PlayerPrefs::SetString(const std::string& key, const std::string& value) {
    Set(key, value);
}

bool PlayerPrefs::HasKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.values.count(key) > 0;
}

void PlayerPrefs::DeleteKey(const std::string& key) {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    // Deleting an absent key leaves the file alone.
    if (s.values.erase(key) > 0) SaveLocked(s);
}

void PlayerPrefs::DeleteAll() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    // Loading must come before the clear; otherwise SaveLocked would load the old file and bring
    // its keys back.
    EnsureLoaded(s);
    s.values.clear();
    SaveLocked(s);
}

bool PlayerPrefs::Save() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    return SaveLocked(s);
}

void PlayerPrefs::Reload() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    s.loaded = false;
    // The next failure is logged afresh, since the file may now be a different one.
    s.failing = false;
    s.values.clear();
    EnsureLoaded(s);
}

std::filesystem::path PlayerPrefs::filePath() {
    PrefsState& s = State();
    std::lock_guard lock(s.mutex);
    EnsureLoaded(s);
    return s.file;
}

}  // namespace engine
