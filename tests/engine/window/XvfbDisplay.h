#pragma once
// A private X server for a test: Xvfb started with -displayfd, which picks a free display number
// itself and writes it once the server accepts clients, so nothing waits on a guess. DISPLAY points
// at it while it lives (WAYLAND_DISPLAY is hidden); the server is stopped and the variables are
// restored when it goes, whatever the test did.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

class XvfbDisplay {
public:
    // The Xvfb program on PATH, if any.
    static std::optional<std::filesystem::path> Find() {
        const char* path = std::getenv("PATH");
        std::stringstream dirs(path ? path : "/usr/bin");
        for (std::string dir; std::getline(dirs, dir, ':');) {
            const std::filesystem::path p = std::filesystem::path(dir) / "Xvfb";
            if (!dir.empty() && access(p.c_str(), X_OK) == 0) return p;
        }
        return std::nullopt;
    }

    XvfbDisplay(const std::filesystem::path& program, int width, int height) {
        Save("DISPLAY", display_);
        Save("WAYLAND_DISPLAY", wayland_);
        int fds[2];
        if (pipe(fds) != 0) {
            error_ = "no pipe";
            return;
        }
        const std::string fd = std::to_string(fds[1]);
        const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
        std::vector<std::string> args = {program.string(), "-displayfd", fd,   "-screen", "0",
                                         screen,           "-nolisten",  "tcp"};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        const int rc = posix_spawn(&pid_, program.c_str(), &actions, nullptr, argv.data(), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        if (rc != 0) {
            pid_ = -1;
            close(fds[0]);
            error_ = "Xvfb did not start";
            return;
        }
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        // The server reports its number when it is ready; a server that never does is given up on.
        while (poll(&p, 1, 20000) > 0) {
            char c;
            if (read(fds[0], &c, 1) != 1 || c == '\n') break;
            number += c;
        }
        close(fds[0]);
        if (number.empty()) {
            error_ = "Xvfb reported no display";
            return;
        }
        name_ = ":" + number;
        setenv("DISPLAY", name_.c_str(), 1);
        unsetenv("WAYLAND_DISPLAY");
    }

    ~XvfbDisplay() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            int status = 0;
            waitpid(pid_, &status, 0);
        }
        Restore("DISPLAY", display_);
        Restore("WAYLAND_DISPLAY", wayland_);
    }
    XvfbDisplay(const XvfbDisplay&) = delete;
    XvfbDisplay& operator=(const XvfbDisplay&) = delete;

    bool ok() const { return !name_.empty(); }
    const std::string& name() const { return name_; }
    const std::string& error() const { return error_; }

private:
    static void Save(const char* var, std::optional<std::string>& to) {
        if (const char* v = std::getenv(var)) to = v;
    }
    static void Restore(const char* var, const std::optional<std::string>& from) {
        if (from)
            setenv(var, from->c_str(), 1);
        else
            unsetenv(var);
    }

    pid_t pid_ = -1;
    std::string name_;
    std::string error_;
    std::optional<std::string> display_, wayland_;
};
