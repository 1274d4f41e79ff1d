// rowfall-kills: plays the scripted player in one data folder, kills it with SIGKILL at random
// instants and starts it again, checking after every kill that the profile reads and kept what the
// run reported. Ends with a run left to finish. Exit 0 when every rule held.
//
//   rowfall-kills --rowfall build/default/app/rowfall --kills 200 --seed 1 --data-dir /tmp/kills
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "data/User.h"
#include "data/UserData.h"
#include "engine/core/Random.h"
#include "engine/nrbf/Serializer.h"
#include "framework/DataPersistent.h"
#include "tools/kills/Ledger.h"

namespace fs = std::filesystem;

namespace {

struct Settings {
    std::string rowfall;
    int kills = 20;
    std::uint64_t seed = 1;
    fs::path dataDir;
    int maxMs = 3000;  // the longest a run lives before its kill
};

// The result of one run, whether it was killed or came to its own end.
struct Run {
    bool killed = false;  // false: it ended on its own first
    int status = 0;
    std::string output;
};

using Clock = std::chrono::steady_clock;

// Starts rowfall with its output in a pipe; kills it once `lifeMs` have passed (never when
// lifeMs is negative), and collects everything it printed.
Run Play(const Settings& s, int levels, int lifeMs) {
    // Both output streams of the child go into this pipe, and its end of file tells the loop that
    // the run is over.
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        std::perror("rowfall-kills: pipe");
        std::exit(2);
    }
    // These strings are made before the fork because the child's argument list points into them
    // until execv takes over.
    const std::string count = std::to_string(levels);
    const std::string seed = std::to_string(s.seed);
    const std::string dir = s.dataDir.string();
    const pid_t pid = ::fork();
    if (pid < 0) {
        std::perror("rowfall-kills: fork");
        std::exit(2);
    }
    if (pid == 0) {
        ::dup2(pipeFds[1], STDOUT_FILENO);
        ::dup2(pipeFds[1], STDERR_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        // execv does not search PATH, so the program must be given as a path, and the list has to
        // end in a null pointer.
        std::vector<const char*> argv{s.rowfall.c_str(), "--headless", "--autoplay", count.c_str(), "--seed",
                                      seed.c_str(),      "--data-dir", dir.c_str(),  nullptr};
        ::execv(argv[0], const_cast<char* const*>(argv.data()));
        // Reached only when execv fails. Stderr is the pipe by now, so the message lands in the
        // run's output, and _exit leaves without flushing stdio buffers copied from the parent.
        std::perror("rowfall-kills: exec");
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // With the parent's own write end closed, read can report end of file once the child's copies
    // are gone; otherwise the loop below would never finish.
    Run run;
    const auto deadline = Clock::now() + std::chrono::milliseconds(lifeMs);
    bool open = true;
    // Runs until end of file and not just until the kill, so text still in the pipe when the run
    // dies is collected. Reading all along also keeps the child from blocking on a full pipe.
    while (open) {
        int timeout = -1;
        if (lifeMs >= 0 && !run.killed) {
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            // The time left is cut to whole milliseconds, so the kill may come up to one early. A
            // life of 0 kills on the first pass.
            if (left <= 0) {
                ::kill(pid, SIGKILL);
                // Keeps the signal from being sent twice and lets later polls wait without a
                // limit. The final value is decided from the exit status below.
                run.killed = true;
            } else {
                timeout = static_cast<int>(left);
            }
        }
        pollfd p{pipeFds[0], POLLIN, 0};
        // A timeout or an interrupted wait goes back to the top, where the deadline is checked
        // again.
        if (::poll(&p, 1, run.killed ? -1 : timeout) <= 0) continue;
        char buffer[4096];
        const ssize_t n = ::read(pipeFds[0], buffer, sizeof buffer);
        if (n > 0)
            run.output.append(buffer, static_cast<size_t>(n));
        else
            open = false;  // every writer is gone
    }
    ::close(pipeFds[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A run that was asked to die but ended by itself first did not die by our hand.
    run.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    // A signal is reported as 128 plus its number, as shells do, so SIGKILL gives 137 and cannot
    // be mistaken for a clean 0.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

// Lines that are not level lines are skipped. Text after the last newline is left out because a
// cut line can still match: "frames 2140" broken off at "frames 21" would parse.
std::vector<kills::LevelLine> LevelLines(const std::string& output) {
    std::vector<kills::LevelLine> lines;
    size_t start = 0;
    // Only whole lines: the kill may cut the last one.
    for (size_t end = output.find('\n'); end != std::string::npos; end = output.find('\n', start)) {
        if (auto line = kills::ParseLevelLine(output.substr(start, end - start))) lines.push_back(*line);
        start = end + 1;
    }
    return lines;
}

// Reads the profile as the game would, without touching the folder.
std::optional<kills::Snapshot> ReadProfile(const fs::path& dir, std::string* why) {
    const fs::path file = dir / User::UserDataPath;
    if (!fs::exists(file)) {
        *why = "no profile file";
        // Not a failure in itself, since an early kill can come before the first save;
        // Ledger::Check decides from what it has seen so far.
        return std::nullopt;
    }
    // Errors from reading or decoding become an absent profile with a reason, so a damaged file is
    // reported for its round instead of ending the whole program.
    try {
        const std::vector<uint8_t> bytes = DataPersistent::ReadFile(file, DataPersistent::kMaxRecordBytes);
        if (auto profile = engine::nrbf::Deserialize<UserData>(bytes)) return kills::Take(*profile);
        *why = "the profile's root is not a UserData";
    } catch (const std::exception& e) {
        *why = e.what();
    }
    return std::nullopt;
}

// Files the game must never leave: copies set aside as unreadable.
std::vector<std::string> SetAsideFiles(const fs::path& dir) {
    // Looks at the folder itself and not below it.
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".corrupt") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

// Asked for only after the final run: a kill between writing a temporary file and renaming it may
// leave one behind without breaking a rule.
std::vector<std::string> TemporaryFiles(const fs::path& dir) {
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().find(".tmp") != std::string::npos)
            found.push_back(entry.path().filename().string());
    return found;
}

std::string Join(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names) out += (out.empty() ? "" : ", ") + n;
    return out;
}

// Keeps the last 2000 bytes, the part closest to the failure.
std::string Tail(const std::string& output) {
    return output.size() > 2000 ? output.substr(output.size() - 2000) : output;
}

// Reads key and value pairs. The program's name makes argc odd when every key has its value, so
// "--kills 5" gives 3, and a lone last key, which the loop does not reach, is caught by the check
// at the end.
bool ParseArgs(int argc, char** argv, Settings* s) {
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i], value = argv[i + 1];
        if (key == "--rowfall")
            s->rowfall = value;
        else if (key == "--kills")
            s->kills = std::stoi(value);
        else if (key == "--seed")
            s->seed = std::stoull(value);
        else if (key == "--data-dir")
            s->dataDir = value;
        else if (key == "--max-ms")
            s->maxMs = std::stoi(value);
        else
            return false;
    }
    return argc % 2 == 1 && !s->rowfall.empty() && !s->dataDir.empty() && s->kills >= 0 && s->maxMs > 0;
}

}  // namespace

int main(int argc, char** argv) {
    Settings s;
    if (!ParseArgs(argc, argv, &s)) {
        std::fprintf(
            stderr,
            "usage: rowfall-kills --rowfall EXE --data-dir DIR [--kills N] [--seed S] [--max-ms MS]\n");
        return 2;
    }
    // Deletes whatever the given folder held, so point --data-dir at nothing worth keeping. The
    // ledger starts without an earlier profile and the folder has to match that.
    fs::remove_all(s.dataDir);
    fs::create_directories(s.dataDir);
    // The seed fixes the sequence of kill delays, but how far a run gets in that time still
    // depends on the machine.
    engine::Random::InitState(s.seed);
    kills::Ledger ledger;
    // A startLevel of -1 means that no profile has been read yet.
    int failures = 0, levels = 0, startLevel = -1;
    // Reports and carries on, so failures counts broken checks and one round can add several.
    auto fail = [&](int round, const std::string& what, const std::string& output) {
        ++failures;
        std::printf("kill %d: FAILED: %s\n--- the run's last output ---\n%s\n---\n", round, what.c_str(),
                    Tail(output).c_str());
    };
    for (int round = 1; round <= s.kills; ++round) {
        const int life = engine::Random::Range(0, s.maxMs);
        // The level count is set so high that the kill, not the count, is expected to end the run.
        const Run run = Play(s, 1000000, life);
        if (!run.killed) {
            fail(round, "the run ended by itself with status " + std::to_string(run.status), run.output);
            // The remaining checks are skipped and the ledger keeps its state, while the folder
            // carries over to the next round.
            continue;
        }
        const std::vector<kills::LevelLine> lines = LevelLines(run.output);
        levels += static_cast<int>(lines.size());
        std::string why;
        const std::optional<kills::Snapshot> disk = ReadProfile(s.dataDir, &why);
        // Check also moves the ledger on to this profile, so it is called once per round and in
        // order. The reason in why is added only when no profile was read.
        if (const std::string broken = ledger.Check(disk, lines); !broken.empty())
            fail(round, disk ? broken : broken + " (" + why + ")", run.output);
        if (const auto aside = SetAsideFiles(s.dataDir); !aside.empty())
            fail(round, "a file was set aside as unreadable: " + Join(aside), run.output);
        if (run.output.find("unreadable") != std::string::npos)
            fail(round, "the run found an unreadable file", run.output);
        if (disk && startLevel < 0) startLevel = disk->level;
        std::printf("kill %d after %d ms: %zu levels, profile %s\n", round, life, lines.size(),
                    disk ? ("level " + std::to_string(disk->level) + " gold " + std::to_string(disk->gold) +
                            " worth " + std::to_string(disk->worth()))
                               .c_str()
                         : "not written yet");
        // Shows each round as it ends, even when the output goes to a file or a pipe.
        std::fflush(stdout);
    }
    // The folder every kill left must still play: one level to its end.
    const Run last = Play(s, 1, -1);
    std::string why;
    const std::optional<kills::Snapshot> disk = ReadProfile(s.dataDir, &why);
    // This also covers a crash, as a run ended by a signal has a status above 128.
    if (last.status != 0)
        fail(s.kills + 1, "the last run failed with status " + std::to_string(last.status), last.output);
    // Unlike in the rounds above, an absent profile is a failure here even if no level was
    // reported, because this run was left to finish.
    if (!disk)
        fail(s.kills + 1, "the profile does not read after the last run: " + why, last.output);
    else if (const std::string broken = ledger.Check(disk, LevelLines(last.output)); !broken.empty())
        fail(s.kills + 1, broken, last.output);
    if (const auto left = TemporaryFiles(s.dataDir); !left.empty())
        fail(s.kills + 1, "temporary files left after a clean run: " + Join(left), last.output);
    if (const auto aside = SetAsideFiles(s.dataDir); !aside.empty())
        fail(s.kills + 1, "a file was set aside as unreadable: " + Join(aside), last.output);
    // An end level of -1 means the last profile did not read; the start is shown as 0 when no
    // round read one.
    std::printf("kills: %d, %d levels reported, profile level %d -> %d, %s\n", s.kills, levels,
                std::max(startLevel, 0), disk ? disk->level : -1,
                failures == 0 ? "every rule held" : (std::to_string(failures) + " FAILED").c_str());
    // A broken rule gives 1, while wrong arguments or a failed pipe or fork give 2.
    return failures == 0 ? 0 : 1;
}
