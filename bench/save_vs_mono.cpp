// Save and load of the real profile in memory, ours against mono's BinaryFormatter on the same record in
// the same run. Our side is timed here; the .NET side by SaveBench.exe, started with the stream we wrote.
//   bench_save_vs_mono [ROUNDS]
// prints each side's best mean of five batches and how many times faster ours is.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "bench/RealProfile.h"
#include "engine/nrbf/Serializer.h"

namespace {

// Times encoding and decoding of one profile here, then has a mono process do the same on the same
// bytes and prints the two side by side. The timing helper runs a callable in batches and keeps
// the lowest mean. main checks that the profile reads back, measures our side, and only then
// starts mono, so the two never compete for the machine. The mono side reports through a text log,
// and without a usable result the table shows our figures alone.
template <class F>
double BestMeanMicroseconds(int rounds, F&& once) {
    for (int i = 0; i < rounds; ++i) once();  // warm-up, as the .NET side does
    // Larger than any real mean, so the first batch always replaces it.
    double best = 1e300;
    for (int batch = 0; batch < 5; ++batch) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < rounds; ++i) once();
        const std::chrono::duration<double, std::micro> spent = std::chrono::steady_clock::now() - start;
        // Other activity on the machine mostly adds time, so the lowest mean is the least
        // disturbed. At 2,000 rounds, a batch of 50,000 us counts as 25 us a call.
        best = std::min(best, spent.count() / rounds);
    }
    return best;
}

struct MonoTimes {
    double save = 0;
    double load = 0;
};

// Gives nullopt when mono is not configured, the driver file does not exist, the command fails or
// the log lacks the two results. Callers treat these alike.
std::optional<MonoTimes> RunMono(const std::vector<uint8_t>& bytes, int rounds) {
    const std::string mono = ROWFALL_MONO;
    const std::string driver = ROWFALL_SAVE_BENCH;
    if (mono.empty() || !std::filesystem::exists(driver)) return std::nullopt;
    const auto dir =
        std::filesystem::temp_directory_path() / ("rowfall-save-vs-mono-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto file = dir / "profile.bin";
    const auto log = dir / "mono.txt";
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the child process opens the file.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Error output goes into the same log, so the failure message below can show it.
    const std::string command = "'" + mono + "' '" + driver + "' '" + file.string() + "' " +
                                std::to_string(rounds) + " > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    std::ifstream in(log);
    std::stringstream text;
    // The log is copied into memory first because the folder is deleted on the next line.
    text << in.rdbuf();
    std::filesystem::remove_all(dir);
    MonoTimes t;
    std::string key;
    double value = 0;
    int found = 0;
    // Reads pairs of a word and a number, such as "save_us 41.5", and stops at the first pair that
    // does not fit. Other keys are skipped.
    while (text >> key >> value) {
        if (key == "save_us") t.save = value, ++found;
        if (key == "load_us") t.load = value, ++found;
    }
    if (status != 0 || found != 2) {
        std::fprintf(stderr, "mono side failed:\n%s\n", text.str().c_str());
        return std::nullopt;
    }
    return t;
}

}  // namespace

int main(int argc, char** argv) {
    // Text that is not a number becomes 0 in atoi and is raised to 1, which keeps the division by
    // rounds valid.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 2000;
    const UserData profile = RealProfile();
    const std::vector<uint8_t> bytes = engine::nrbf::Serialize(profile);
    if (!engine::nrbf::Deserialize<UserData>(bytes)) {
        std::fprintf(stderr, "the profile does not read back\n");
        return 1;
    }
    const double save = BestMeanMicroseconds(rounds, [&] {
        std::vector<uint8_t> out = engine::nrbf::Serialize(profile);
        // The size check also uses the result, so the encode can't be dropped as dead work.
        if (out.size() != bytes.size()) std::abort();
    });
    const double load = BestMeanMicroseconds(rounds, [&] {
        if (!engine::nrbf::Deserialize<UserData>(bytes)) std::abort();
    });
    std::printf("real profile: %zu bytes, %d rounds a batch\n", bytes.size(), rounds);
    const std::optional<MonoTimes> mono = RunMono(bytes, rounds);
    std::printf("%-6s %10s %10s %8s\n", "", "ours_us", "mono_us", "times");
    if (!mono) {
        std::printf("%-6s %10.1f %10s %8s\n%-6s %10.1f %10s %8s\n", "save", save, "-", "-", "load", load, "-",
                    "-");
        std::printf("mono is not available: only our side was measured\n");
        // A missing mono side still exits with 0, since our own measurement succeeded.
        return 0;
    }
    // The last column is mono's time over ours: 200 us against 10 us prints 20.0, and below 1 mono
    // is faster.
    std::printf("%-6s %10.1f %10.1f %8.1f\n", "save", save, mono->save, mono->save / save);
    std::printf("%-6s %10.1f %10.1f %8.1f\n", "load", load, mono->load, mono->load / load);
    return 0;
}
