/*
 * Checks that preferences kept in a JSON file survive reloads, corrupt content, failing disk calls
 * and leftover temporary files. PlayerPrefs, the data path and the disk faults are shared state,
 * so the fixture redirects the path to a private folder and reloads before each test, and tests
 * that inject faults clear them at the end. Setters write the file themselves; Reload then
 * replaces what is in memory with what the file holds, so a value read after it has made the trip
 * through the disk.
 */
#include "engine/core/Prefs.h"

#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes untranslated for exact comparison. A file that cannot be opened
// reads as an empty string.
std::string ReadText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Replaces the whole content. The temporary stream closes at the end of the statement, so the text
// is on file before the next read; missing folders are not created.
void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

class PrefsTest : public ::testing::Test {
protected:
    // The order matters: leftovers go first, then the path changes, and only then does Reload drop
    // the values an earlier test left in memory.
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Process id and test name keep test processes that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("rowfall-prefs-" + std::to_string(getpid()) + "-" + info->name());
        fs::remove_all(dir_);
        Application::SetPersistentDataPath(dir_);
        PlayerPrefs::Reload();
    }
    // Values stay in memory here; the Reload in the next SetUp replaces them.
    void TearDown() override {
        fs::remove_all(dir_);
        Application::SetPersistentDataPath({});
    }
    fs::path file() const { return dir_ / "prefs.json"; }
    fs::path dir_;
};

TEST_F(PrefsTest, ValuesSurviveAReloadExactly) {
    // Values that a trip through text easily loses: fractions without a short exact decimal, the
    // sign of zero, the smallest and largest magnitudes, and infinities and NaN, for which JSON
    // has no number. 16777217 is not representable as a float and is already rounded to 16777216
    // here.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            FLT_MIN,
                            std::numeric_limits<float>::denorm_min(),
                            FLT_MAX,
                            16777217.0f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    const int ints[] = {0, 1, -1, INT_MAX, INT_MIN};
    const std::string strings[] = {"",        "plain", "quote \" and \\ slash", "line\nbreak\ttab",
                                   "héros ⚔", "1,5"};
    for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("f" + std::to_string(i), floats[i]);
    for (size_t i = 0; i < std::size(ints); ++i) PlayerPrefs::SetInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        PlayerPrefs::SetString("s" + std::to_string(i), strings[i]);
    PlayerPrefs::SetInt("Level Show Popup4", 1);  // keys with spaces, as the game uses them

    PlayerPrefs::Reload();
    for (size_t i = 0; i < std::size(floats); ++i) {
        // The default, 42, is not in the list, so a lost key cannot pass for a stored value.
        const float back = PlayerPrefs::GetFloat("f" + std::to_string(i), 42.0f);
        // Bits are compared because == would treat -0.0 and 0.0 as equal and NaN as different from
        // itself.
        EXPECT_EQ(std::bit_cast<uint32_t>(back), std::bit_cast<uint32_t>(floats[i])) << floats[i];
    }
    for (size_t i = 0; i < std::size(ints); ++i)
        EXPECT_EQ(PlayerPrefs::GetInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(PlayerPrefs::GetString("s" + std::to_string(i), "x"), strings[i]);
    EXPECT_EQ(PlayerPrefs::GetInt("Level Show Popup4"), 1);
}

TEST_F(PrefsTest, DefaultsKindsAndDeletionPersist) {
    EXPECT_EQ(PlayerPrefs::GetFloat("Music Volume", 1.0f), 1.0f);
    EXPECT_FALSE(PlayerPrefs::HasKey("Music Volume"));
    EXPECT_FALSE(fs::exists(file()));  // reading alone writes nothing

    PlayerPrefs::SetInt("k", 5);
    PlayerPrefs::SetFloat("k", 0.5f);  // a key holds one kind: the float replaces the int
    // Asking for the wrong kind gives the caller's default, just as for an absent key, and
    // converts nothing.
    EXPECT_EQ(PlayerPrefs::GetInt("k", -1), -1);
    EXPECT_EQ(PlayerPrefs::GetString("k", "d"), "d");
    EXPECT_EQ(PlayerPrefs::GetFloat("k"), 0.5f);

    PlayerPrefs::SetInt("a", 1);
    PlayerPrefs::SetInt("b", 2);
    // No Save call follows: the deletion alone must reach the file for the reload to miss the key.
    PlayerPrefs::DeleteKey("a");
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("a"));
    EXPECT_TRUE(PlayerPrefs::HasKey("b"));
    PlayerPrefs::DeleteAll();
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("b"));
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
}

TEST_F(PrefsTest, EverySetReplacesTheFileThroughARename) {
    PlayerPrefs::SetInt("a", 1);
    // A second name for the current file: a write in place would change it, a rename does not.
    fs::create_hard_link(file(), dir_ / "before.json");
    const std::string before = ReadText(file());
    PlayerPrefs::SetInt("a", 2);
    // The second name still leads to the old file. Had the save written in place, both names would
    // now show 2.
    EXPECT_EQ(ReadText(dir_ / "before.json"), before);
    EXPECT_EQ(nlohmann::json::parse(ReadText(file()))["int"]["a"], 2);
    // A successful save must leave no temporary file behind.
    for (const auto& entry : fs::directory_iterator(dir_))
        EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

TEST_F(PrefsTest, CorruptFileIsSetAsideAndReadAsEmpty) {
    // The out-of-range number exceeds INT_MAX, 2147483647. The last entry passes its length, 11,
    // because the leading zero byte would otherwise end the string at once.
    const std::string corrupt[] = {
        "{\"int\": {\"a\": 1",                    // cut short
        "[1, 2]",                                 // not an object
        "{\"int\": 5}",                           // section of the wrong kind
        "{\"int\": {\"a\": \"one\"}}",            // value of the wrong kind
        "{\"int\": {\"a\": 3000000000}}",         // out of range
        "{\"float\": {\"a\": \"lots\"}}",         // not a number
        std::string("\x00\xff\xfe garbage", 11),  // not text at all
    };
    // Each round begins without a prefs.json, since the previous round's file was moved aside.
    for (size_t i = 0; i < std::size(corrupt); ++i) {
        WriteText(file(), corrupt[i]);
        LogCapture log;
        PlayerPrefs::Reload();
        EXPECT_EQ(log.Count("prefs.json"), 1u) << i;
        EXPECT_TRUE(log.Contains("prefs.json is unusable")) << i;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << i;
        // The first bad file gets the plain name and later ones a number: round 1 expects
        // prefs.json.corrupt.1, round 6 prefs.json.corrupt.6.
        const fs::path aside =
            i == 0 ? dir_ / "prefs.json.corrupt" : dir_ / ("prefs.json.corrupt." + std::to_string(i));
        EXPECT_EQ(ReadText(aside), corrupt[i]) << i;  // every bad file kept, none overwritten
        EXPECT_FALSE(fs::exists(file())) << i;
    }
    // Setting the bad file aside also frees the name, so saving works again straight away.
    PlayerPrefs::SetInt("a", 9);
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 9);
}

TEST_F(PrefsTest, FailedWriteIsLoggedAndKeepsTheValueInMemory) {
    fs::create_directories(dir_);
    // A regular file in the middle of the path makes creating the folder fail whatever rights the
    // user has, which removed permissions would not do for root.
    WriteText(dir_ / "blocker", "a file where the folder should be");
    Application::SetPersistentDataPath(dir_ / "blocker" / "data");
    LogCapture log;
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("a", 3);
    EXPECT_TRUE(log.Contains("PlayerPrefs: cannot save"));
    // An explicit save tries again and reports the failure through its result, while the value
    // stays readable.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 3);
}

// A full or broken disk at each call of a save in turn: the previous file stays as it was, one line
// says so however many saves fail, and the first save that works writes every change since.
TEST_F(PrefsTest, AFailingDiskKeepsThePreviousFileAndTheNextSaveWritesTheLatest) {
    PlayerPrefs::SetInt("a", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    const std::string previous = ReadText(file());
    // Four calls with two errors each make eight cases, and each starts from the same file
    // content.
    for (const disk::Call call :
         {disk::Call::Open, disk::Call::Write, disk::Call::Fsync, disk::Call::Rename}) {
        for (const int error : {ENOSPC, EIO}) {
            SCOPED_TRACE(std::to_string(static_cast<int>(call)) + " fails with " + std::strerror(error));
            LogCapture log;
            disk::ClearFaults();
            // Stays in force until ClearFaults, so the two sets and the explicit Save below all
            // fail: three attempts, but one log line.
            disk::FailEvery(call, error);
            PlayerPrefs::SetInt("a", 2);
            PlayerPrefs::SetString("b", "two");
            EXPECT_FALSE(PlayerPrefs::Save());
            EXPECT_EQ(ReadText(file()), previous);
            EXPECT_EQ(log.Count("PlayerPrefs: cannot save"), 1u);
            EXPECT_TRUE(log.Contains(std::strerror(error)));
            disk::ClearFaults();
            // This set saves by itself and must carry along the changes to a and b that never
            // reached the disk.
            PlayerPrefs::SetInt("c", 3);
            EXPECT_TRUE(log.Contains("saved " + file().string() + " again"));
            PlayerPrefs::Reload();
            EXPECT_EQ(PlayerPrefs::GetInt("a"), 2);
            EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
            EXPECT_EQ(PlayerPrefs::GetInt("c"), 3);
            // Back to the previous state for the next case.
            PlayerPrefs::DeleteAll();
            PlayerPrefs::SetInt("a", 1);
            // The same values must give the same bytes. An assertion is used because later cases
            // compare against this content.
            ASSERT_EQ(ReadText(file()), previous);
        }
    }
    disk::ClearFaults();
}

// A save of what the file already holds touches no disk call; a file changed under the game (other
// bytes, or gone) is written again.
TEST_F(PrefsTest, SavingWhatTheFileHoldsWritesNothing) {
    PlayerPrefs::SetInt("a", 1);
    const std::string saved = ReadText(file());
    // This also zeroes the call counters; otherwise the calls of the first save would be counted
    // below.
    disk::ClearFaults();
    EXPECT_TRUE(PlayerPrefs::Save());
    // Setting an equal value counts as nothing to write, like the explicit Save before it.
    PlayerPrefs::SetInt("a", 1);
    EXPECT_EQ(disk::CallsMade(disk::Call::Open), 0);
    EXPECT_EQ(disk::CallsMade(disk::Call::Fsync), 0);
    // Two ways the file can change from outside: other bytes, or no file at all.
    for (const char* replaced : {"{}", ""}) {
        SCOPED_TRACE(replaced);
        if (*replaced)
            WriteText(file(), replaced);
        else
            fs::remove(file());
        disk::ClearFaults();
        EXPECT_TRUE(PlayerPrefs::Save());
        // Exactly one rename shows that the file was replaced once, by the usual route, although
        // no value in memory had changed.
        EXPECT_EQ(disk::CallsMade(disk::Call::Rename), 1);
        EXPECT_EQ(ReadText(file()), saved);
    }
    disk::ClearFaults();
}

// A save killed half-way leaves its temporary file; the next start removes it, and leaves alone
// one that belongs to a process still running.
TEST_F(PrefsTest, LoadingRemovesTheTemporaryFilesOfDeadProcesses) {
    PlayerPrefs::SetInt("a", 1);
    // A child that exits at once supplies a process id known to be dead. _exit skips the exit
    // handlers and buffered output copied from the test process.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    // Reaping is needed: until then the ended child still occupies its process id.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path dead = dir_ / ("prefs.json.tmp." + std::to_string(child));
    // The parent process is certainly another one and is still running while this test does.
    const fs::path alive = dir_ / ("prefs.json.tmp." + std::to_string(::getppid()));
    const fs::path other = dir_ / "prefs.json.tmp.notapid";
    // The cut-short content holds 5 for a, so reading back 1 shows that no temporary file was
    // taken for the real one.
    for (const fs::path& p : {dead, alive, other}) WriteText(p, "{\"int\":{\"a\":5");
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_FALSE(fs::exists(dead));
    EXPECT_TRUE(fs::exists(alive));
    EXPECT_TRUE(fs::exists(other));
}

}  // namespace
}  // namespace engine
