#pragma once
// Runs a shell command line and collects what it prints (stdout and stderr together) and its exit
// status, for the tests that start the game's executable as a user would.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace testsupport {

struct CommandOutcome {
    int status = -1;  // the exit status; -1 when it did not exit normally or could not start
    std::string output;
};

inline CommandOutcome RunCommand(const std::string& line) {
    CommandOutcome r;
    FILE* p = ::popen((line + " 2>&1").c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buffer{};
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), p)) > 0;)
        r.output.append(buffer.data(), n);
    const int status = ::pclose(p);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace testsupport
