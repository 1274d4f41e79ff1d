#pragma once
// Plain log lines to stderr and to a log file in the data folder; tests capture them.
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Debug {
public:
    static void Log(std::string_view text);
    static void LogWarning(std::string_view text);
    static void LogError(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Also append every line to this file (created on demand); empty path stops it.
    static void SetLogFile(const std::filesystem::path& path);
    // Stops echoing to stderr (the capture still sees every line).
    static void SetEcho(bool echo);
    // Echoes to stderr only the lines of this level and above (the file and captures see all).
    static void SetEchoLevel(LogLevel lowest);
};

// Collects every line written while it lives (nested captures all see the lines).
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view fragment) const;
    size_t Count(std::string_view fragment) const;
    void Clear();

private:
    friend class Debug;
    void Add(const LogLine& line);
    mutable std::mutex mutex_;
    std::vector<LogLine> lines_;
};

}  // namespace engine
