// The built game as a process, start to exit: `rowfall --headless --frames 600` (10 s of game time) in a
// warm data folder, and `rowfall --version` for the bare cost of starting the executable (the dynamic
// loader's share). The target is 300 times real time for the headless run, 33 ms. With Xvfb on the
// machine, also a window run to its first frame with the art cached (target 0.3 s).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/engine/window/XvfbDisplay.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Runs the executable with its output thrown away; false when it did not exit 0.
bool Run(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int started = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (started != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

void Measure(benchmark::State& state, const std::vector<std::string>& args, double gameSeconds) {
    if (!Run(args)) {  // also warms the data folder and the page cache
        state.SkipWithError("the game did not run");
        return;
    }
    double total = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = Run(args);
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!ok) {
            state.SkipWithError("the game did not run");
            return;
        }
        state.SetIterationTime(seconds);
        total += seconds;
    }
    if (gameSeconds > 0)
        state.counters["x_real_time"] = gameSeconds * static_cast<double>(state.iterations()) / total;
}

fs::path DataFolder() {
    static const fs::path dir =
        fs::temp_directory_path() / ("rowfall-process-bench-" + std::to_string(getpid()));
    return dir;
}

void BM_HeadlessRun600Frames(benchmark::State& state) {
    Measure(state, {ROWFALL_EXE, "--headless", "--frames", "600", "--data-dir", DataFolder().string()}, 10.0);
    fs::remove_all(DataFolder());
}
BENCHMARK(BM_HeadlessRun600Frames)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_VersionOnly(benchmark::State& state) {
    Measure(state, {ROWFALL_EXE, "--version"}, 0);
}
BENCHMARK(BM_VersionOnly)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(0.5);

// The first run paints the art and writes its cache; the timed ones read it.
void BM_WindowRunToFirstFrame(benchmark::State& state) {
    const auto program = XvfbDisplay::Find();
    if (!program) {
        state.SkipWithError("no Xvfb");
        return;
    }
    const XvfbDisplay display(*program, 1280, 1400);
    if (!display.ok()) {
        state.SkipWithError("Xvfb did not start");
        return;
    }
    Measure(state, {ROWFALL_EXE, "--frames", "1", "--data-dir", DataFolder().string()}, 0);
    fs::remove_all(DataFolder());
}
BENCHMARK(BM_WindowRunToFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
