/*
 * Passes each line to the live captures, to stderr and to an optional file, all under one mutex.
 * Captures join and leave the list under that same mutex, so Write never reaches a destroyed one.
 * Each capture guards its own lines with a second mutex, taken after the first when writing and
 * alone when reading, so the two cannot deadlock.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

namespace engine {
namespace {

struct LogState {
    std::mutex mutex;
    std::vector<LogCapture*> captures;
    std::ofstream file;
    bool echo = true;
    LogLevel echoFrom = LogLevel::Info;
};

LogState& State() {
    // Built on first use, so static initialisers in other files can log too.
    static LogState state;
    return state;
}

const char* Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Warning:
            return "warning: ";
        case LogLevel::Error:
            return "error: ";
        default:
            return "";
    }
}

}  // namespace

void Debug::Log(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Debug::LogWarning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Debug::LogError(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Debug::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // Held for the whole write to keep lines from mixing; it is not recursive, so nothing called
    // below may log.
    std::lock_guard lock(s.mutex);
    LogLine line{level, std::string(text)};
    for (LogCapture* c : s.captures) c->Add(line);
    // Relies on the enum's order: with echoFrom at Warning, Info is dropped and Error passes.
    if (s.echo && level >= s.echoFrom)
        std::fprintf(stderr, "%s%.*s\n", Prefix(level), static_cast<int>(text.size()), text.data());
    if (s.file.is_open()) {
        s.file << Prefix(level) << text << '\n';
        // Flushed line by line, so the last lines before a crash are not left in the stream's
        // buffer.
        s.file.flush();
    }
}

void Debug::SetLogFile(const std::filesystem::path& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    // Opening a stream that is already open fails, so the old file is closed first.
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    // The error code keeps a failure from throwing; if the file then fails to open, Write skips
    // it.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void Debug::SetEcho(bool echo) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echo = echo;
}

void Debug::SetEchoLevel(LogLevel lowest) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.echoFrom = lowest;
}

LogCapture::LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.push_back(this);
}

LogCapture::~LogCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captures.erase(std::remove(s.captures.begin(), s.captures.end(), this), s.captures.end());
}

void LogCapture::Add(const LogLine& line) {
    std::lock_guard lock(mutex_);
    lines_.push_back(line);
}

// Returns a copy, since other threads may add lines once the lock is released.
std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(mutex_);
    return lines_;
}

bool LogCapture::Contains(std::string_view fragment) const {
    return Count(fragment) > 0;
}

// Counts lines, not occurrences: a line holding the fragment twice counts once, and an empty
// fragment matches every line.
size_t LogCapture::Count(std::string_view fragment) const {
    std::lock_guard lock(mutex_);
    return static_cast<size_t>(std::count_if(lines_.begin(), lines_.end(), [&](const LogLine& l) {
        return l.text.find(fragment) != std::string::npos;
    }));
}

void LogCapture::Clear() {
    std::lock_guard lock(mutex_);
    lines_.clear();
}

}  // namespace engine
