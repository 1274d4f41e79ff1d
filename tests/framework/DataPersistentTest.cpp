/*
 * Saves, reads, clears and sets aside records and images, each test in a folder of its own that
 * serves as the persistent data path. The tests write through the class or plant raw bytes, then
 * judge by the record read back, the bytes on disk, the folder's listing and the captured log.
 * Where a writer must fail or die midway, a forked child does the saving and the parent examines
 * the file after the child has ended. Records are built from one number, so what is read back
 * tells which save it came from.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/window/SdlImageCodec.h"
#include "framework/DataPersistent.h"

namespace fs = std::filesystem;
using engine::nrbf::Field;
using engine::nrbf::Record;

namespace {

// A record that grows with n, so that a save can be told apart from every other.
struct Probe {
    int32_t n = 0;
    std::string label;
    std::vector<int32_t> values;
    std::map<int32_t, int32_t> squares;
    static constexpr auto NrbfRecord() {
        return Record("SaveProbe", Field("n", &Probe::n), Field("label", &Probe::label),
                      Field("values", &Probe::values), Field("squares", &Probe::squares));
    }
    // Compares all four fields, so a record with the right number but damaged contents does not
    // pass as equal.
    friend bool operator==(const Probe&, const Probe&) = default;

    // Everything follows from n. Make(2) has the label "save 2" with 14 times x after it, 80
    // values from -2 to 235, and the squares 0 and 1. The file's length thus changes with n too.
    static Probe Make(int32_t n) {
        Probe p;
        p.n = n;
        p.label = "save " + std::to_string(n) + std::string(static_cast<size_t>(n) * 7, 'x');
        for (int32_t i = 0; i < n * 40; ++i) p.values.push_back(i * 3 - n);
        for (int32_t i = 0; i < n; ++i) p.squares[i] = i * i;
        return p;
    }
};

// Serializes well but under another class name, which gives a sound stream with the wrong root.
struct Other {
    int32_t n = 0;
    static constexpr auto NrbfRecord() { return Record("OtherProbe", Field("n", &Other::n)); }
};

// A file that cannot be opened gives an empty vector, just as an empty file does.
std::vector<uint8_t> Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Goes around the class to plant contents it would not write itself. The stream is a temporary, so
// the file is closed before the function returns. Null data is passed only with size zero.
void WriteRaw(const fs::path& file, const uint8_t* data, size_t size) {
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

class DataPersistentTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep tests that run at the same time out of each
        // other's folders.
        dir = fs::temp_directory_path() / ("rowfall-save-" + std::to_string(::getpid()) + "-" + info->name());
        // A folder left by an earlier run with the same process id would spoil the listings.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
    }
    void TearDown() override {
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    fs::path File(const std::string& key = "ProbePath") const { return dir / key; }
    // The iterator promises no order, so the tests compare the result only with lists of one name
    // or none.
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }

    fs::path dir;
};

TEST_F(DataPersistentTest, SavedRecordReadsBackEqualAndLogsTheResolvedPath) {
    engine::LogCapture log;
    DataPersistent::SaveData("ProbePath", Probe::Make(3), true);
    EXPECT_TRUE(log.Contains("Saving " + dir.string() + "/ProbePath success!"));
    EXPECT_EQ(Listing(), std::vector<fs::path>{"ProbePath"});  // no temporary file left

    const std::optional<Probe> back = DataPersistent::ReadDataExist<Probe>("ProbePath", true);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(*back, Probe::Make(3));

    // Outside the persistent folder the key is the path itself.
    const std::string outside = (dir / "elsewhere.bin").string();
    DataPersistent::SaveData(outside, Probe::Make(1), false);
    EXPECT_EQ(DataPersistent::ReadDataExist<Probe>(outside, false), Probe::Make(1));
}

TEST_F(DataPersistentTest, TruncationAtEveryOffsetReadsAsAbsent) {
    DataPersistent::SaveData("ProbePath", Probe::Make(2), true);
    const std::vector<uint8_t> whole = Bytes(File());
    // Makes sure that the loop below has a real range of offsets to cut at.
    ASSERT_GT(whole.size(), 100u);
    // Starts at the empty file and stops one byte short of the whole one, which would be readable.
    // Each cut gets its own log capture, so exactly one line must come from each read.
    for (size_t cut = 0; cut < whole.size(); ++cut) {
        WriteRaw(File(), whole.data(), cut);
        engine::LogCapture log;
        EXPECT_FALSE(DataPersistent::ReadDataExist<Probe>("ProbePath", true).has_value()) << "cut at " << cut;
        EXPECT_EQ(log.Lines().size(), 1u) << "cut at " << cut;
    }
}

struct ReadCase {
    const char* name;
    // A plain function pointer: the preparing lambdas capture nothing and get the path, where
    // nothing exists yet.
    void (*prepare)(const fs::path& file);
    const char* logged;  // null: nothing logged
};

TEST_F(DataPersistentTest, UnreadableFilesReadAsAbsent) {
    const ReadCase cases[] = {
        {"missing file", [](const fs::path&) {}, "Could not find file '"},
        {"zero-length file", [](const fs::path& f) { WriteRaw(f, nullptr, 0); }, "empty stream"},
        {"root of another class",
         [](const fs::path& f) {
             // The bytes are a valid stream, so this is the one case that reads as absent without
             // a log line.
             const auto bytes = engine::nrbf::Serialize(Other{7});
             WriteRaw(f, bytes.data(), bytes.size());
         },
         nullptr},
        {"foreign bytes",
         [](const fs::path& f) {
             const uint8_t junk[] = {'P', 'K', 3, 4, 0, 0, 0, 0, 0xff, 0xfe};
             WriteRaw(f, junk, sizeof junk);
         },
         "nrbf"},
        {"larger than any save file",
         [](const fs::path& f) {
             // The file has to exist before it can be resized. Growing it to one byte over the
             // limit spares writing the contents.
             WriteRaw(f, nullptr, 0);
             fs::resize_file(f, DataPersistent::kMaxRecordBytes + 1);
         },
         "more than a save file may be"},
        {"a folder in its place", [](const fs::path& f) { fs::create_directory(f); }, "is not a file"},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes a file as well as the folder that a case may have put in its place.
        fs::remove_all(File());
        c.prepare(File());
        // Starts after the preparation, so only lines from the read are counted.
        engine::LogCapture log;
        EXPECT_FALSE(DataPersistent::ReadDataExist<Probe>("ProbePath", true).has_value());
        if (c.logged) {
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_NE(log.Lines()[0].text.find(c.logged), std::string::npos) << log.Lines()[0].text;
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(DataPersistentTest, SavingAbsentDataTouchesNothing) {
    DataPersistent::SaveData("ProbePath", Probe::Make(4), true);
    const std::vector<uint8_t> before = Bytes(File());
    // The time is compared as well, because rewriting the same bytes would not show in the
    // contents.
    const auto stamp = fs::last_write_time(File());
    engine::LogCapture log;
    // The cast gives the null a record type, so that the call is made with an absent Probe.
    DataPersistent::SaveData("ProbePath", static_cast<const Probe*>(nullptr), true);
    EXPECT_EQ(Bytes(File()), before);
    EXPECT_EQ(fs::last_write_time(File()), stamp);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataPersistentTest, WriteIntoAMissingFolderThrowsAndLeavesNothing) {
    engine::LogCapture log;
    EXPECT_THROW(DataPersistent::SaveData("no-such-folder/ProbePath", Probe::Make(1), true),
                 std::system_error);
    EXPECT_FALSE(log.Contains("success"));
    // The missing folder is not created on the way, and no temporary file stays behind.
    EXPECT_TRUE(Listing().empty());
}

// A write that fails half-way (here the file-size limit, as a full disk would) reaches the caller and
// leaves the previous file whole and no temporary file.
TEST_F(DataPersistentTest, WriteFailingHalfWayKeepsThePreviousFile) {
    DataPersistent::SaveData("ProbePath", Probe::Make(1), true);
    const std::vector<uint8_t> before = Bytes(File());
    // The size limit applies to a whole process and could not be raised again without privilege,
    // so only a child is put under it.
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // The next call ignores the signal that comes with exceeding the limit. By default it
        // would end the child, and the write could not return an error.
        engine::Debug::SetEcho(false);
        ::signal(SIGXFSZ, SIG_IGN);
        // The 1200 values of Make(30) alone need far more than 64 bytes, so the save must run into
        // the limit.
        const rlimit small{64, 64};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // Stays 1 unless the expected exception arrives. The child leaves through _exit, so it
        // runs no TearDown and cannot delete the folder the parent still examines.
        int status = 1;
        try {
            DataPersistent::SaveData("ProbePath", Probe::Make(30), true);
        } catch (const std::system_error&) {
            status = 0;
        }
        ::_exit(status);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // Tells a normal exit from death by a signal, for which the exit status has no meaning.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed write did not throw";
    EXPECT_EQ(Bytes(File()), before);
    EXPECT_EQ(Listing(), std::vector<fs::path>{"ProbePath"});
}

TEST_F(DataPersistentTest, ClearDataDeletesAndIsSilentWithoutAFile) {
    DataPersistent::SaveData("ProbePath", Probe::Make(1), true);
    DataPersistent::ClearData("ProbePath", true);
    EXPECT_FALSE(fs::exists(File()));
    engine::LogCapture log;
    EXPECT_NO_THROW(DataPersistent::ClearData("ProbePath", true));
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(DataPersistentTest, SetAsideKeepsTheUnreadableFileUnderAFreeName) {
    // With no file there is nothing to set aside, and the result is empty.
    EXPECT_FALSE(DataPersistent::SetAside("ProbePath", true).has_value());
    const uint8_t junk[] = {1, 2, 3};
    // The first round takes the plain suffix. Its file stays, so the second round must move on to
    // the numbered name and leave the earlier one alone.
    for (const char* expected : {"ProbePath.corrupt", "ProbePath.corrupt.1"}) {
        WriteRaw(File(), junk, sizeof junk);
        engine::LogCapture log;
        EXPECT_EQ(DataPersistent::SetAside("ProbePath", true), dir / expected);
        EXPECT_TRUE(log.Contains(expected));
        EXPECT_FALSE(fs::exists(File()));
        EXPECT_EQ(Bytes(dir / expected), std::vector<uint8_t>(junk, junk + 3));
    }
}

// A writer killed at any moment leaves the last record it completed, or the one it was renaming into
// place, never a damaged or missing file.
TEST_F(DataPersistentTest, WriterKilledAtRandomMomentsLeavesASavedRecord) {
    // The fixed seed repeats the same targets and delays in every run; the exact moment of the
    // kill still depends on scheduling.
    engine::RandomGenerator rng(20240611);
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::Debug::SetEcho(false);
            for (int32_t n = 1; n < 100000; ++n) {
                // The record number runs from 1 to 60 and wraps: n = 59 saves Make(60), n = 60
                // saves Make(1). Neighbouring saves therefore always differ.
                DataPersistent::SaveData("ProbePath", Probe::Make(n % 60 + 1), true);
                // Sent only after the save has returned, so a number in the pipe stands for a
                // completed save.
                if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(2);
            }
            ::_exit(3);
        }
        ::close(fds[1]);
        // Wait (blocking on the pipe, not on a timer) for a random number of completed saves, then
        // kill after a random stretch of busy work so the kill lands anywhere inside the next save.
        const int32_t target = rng.Range(1, 25);
        int32_t last = 0;
        while (last < target && ::read(fds[0], &last, sizeof last) == sizeof last) {
        }
        // Volatile keeps the compiler from dropping a loop whose result is not used.
        volatile uint64_t spin = 0;
        const uint64_t spins = rng.Below(400000);
        for (uint64_t i = 0; i < spins; ++i) spin = spin + i;
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // A child that ran out of numbers or lost the pipe would have exited by itself, and the
        // round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        // Collects the numbers sent between the last read and the kill. The parent has closed its
        // own write end, so with the child dead the reads reach the end of the pipe and do not
        // block.
        for (int32_t n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;) last = n;
        ::close(fds[0]);

        const std::optional<Probe> back = DataPersistent::ReadDataExist<Probe>("ProbePath", true);
        ASSERT_TRUE(back.has_value());
        // With last = 24 the file may hold Make(25), or Make(26) if save 25 was in place but not
        // yet reported. Nothing later is possible, since each report precedes the next save.
        const bool lastDone = *back == Probe::Make(last % 60 + 1);
        const bool nextDone = *back == Probe::Make((last + 1) % 60 + 1);
        EXPECT_TRUE(lastDone || nextDone) << "read record " << back->n << " after save " << last;
    }
}

// Saves handed to the writer thread: the latest of a burst is what lands, and a read sees it.
TEST_F(DataPersistentTest, AsyncSavesLandTheLatestRecordByTheNextFlushOrRead) {
    engine::LogCapture log;
    for (int32_t n = 1; n <= 5; ++n) DataPersistent::SaveDataAsync("ProbePath", Probe::Make(n), true);
    // Read without a flush in between: the read itself has to account for the saves still waiting.
    EXPECT_EQ(DataPersistent::ReadDataExist<Probe>("ProbePath", true), Probe::Make(5));
    DataPersistent::SaveDataAsync("ProbePath", Probe::Make(6), true);
    DataPersistent::Flush();
    // Decodes the raw bytes, because ReadDataExist would see a waiting save anyway and could not
    // show that the flush put it on disk.
    const std::optional<Probe> back = engine::nrbf::Deserialize<Probe>(Bytes(File()));
    EXPECT_EQ(back, Probe::Make(6));
    EXPECT_EQ(Listing(), std::vector<fs::path>{"ProbePath"});
    // Unlike SaveData, the asynchronous saves log no success line.
    EXPECT_TRUE(log.Lines().empty());
}

// A write that fails on the writer thread is logged once and thrown by the next flush, once.
TEST_F(DataPersistentTest, AsyncWriteFailureIsReportedOnceByTheNextFlush) {
    engine::LogCapture log;
    DataPersistent::SaveDataAsync("no-such-folder/ProbePath", Probe::Make(1), true);
    EXPECT_THROW(DataPersistent::Flush(), std::system_error);
    // The first flush hands over the error and forgets it; the single log line below shows that
    // neither flush logs it again.
    EXPECT_NO_THROW(DataPersistent::Flush());
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("cannot create"), std::string::npos) << log.Lines()[0].text;
    EXPECT_TRUE(Listing().empty());
}

TEST_F(DataPersistentTest, LeftoverTemporaryFileIsRemovedWhenTheFileIsRead) {
    DataPersistent::SaveData("ProbePath", Probe::Make(2), true);
    const uint8_t junk[] = {9, 9, 9};
    WriteRaw(dir / "ProbePath.tmp", junk, sizeof junk);
    // The record comes from the real file, and the same read clears the leftover away.
    EXPECT_EQ(DataPersistent::ReadDataExist<Probe>("ProbePath", true), Probe::Make(2));
    EXPECT_EQ(Listing(), std::vector<fs::path>{"ProbePath"});
}

// As above, through the writer thread: every third save the child flushes and reports. Whatever the
// moment of the kill, the file holds the reported record or one submitted after it, never less.
TEST_F(DataPersistentTest, AsyncWriterKilledAtRandomMomentsLeavesTheLastFlushedRecordOrANewer) {
    engine::RandomGenerator rng(20240612);
    for (int round = 0; round < 30; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        int fds[2];
        ASSERT_EQ(::pipe(fds), 0);
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            ::close(fds[0]);
            engine::Debug::SetEcho(false);
            for (int32_t n = 1; n < 100000; ++n) {
                DataPersistent::SaveDataAsync("ProbePath", Probe::Make(n % 60 + 1), true);
                // Saves between two flushes may replace one another before they are written, so
                // only a flushed number is a firm promise to the parent.
                if (n % 3 != 0) continue;
                DataPersistent::Flush();
                if (::write(fds[1], &n, sizeof n) != sizeof n) ::_exit(2);
            }
            ::_exit(3);
        }
        ::close(fds[1]);
        // Only multiples of three are reported, so the target is one too.
        const int32_t target = 3 * rng.Range(1, 10);
        int32_t last = 0;
        while (last < target && ::read(fds[0], &last, sizeof last) == sizeof last) {
        }
        volatile uint64_t spin = 0;
        const uint64_t spins = rng.Below(400000);
        for (uint64_t i = 0; i < spins; ++i) spin = spin + i;
        ::kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself";
        for (int32_t n = 0; ::read(fds[0], &n, sizeof n) == sizeof n;) last = n;
        ::close(fds[0]);

        const std::optional<Probe> back = DataPersistent::ReadDataExist<Probe>("ProbePath", true);
        ASSERT_TRUE(back.has_value());
        bool known = false;
        // After a report of 6 the child may have submitted 7, 8 and 9, and even flushed 9 without
        // reporting it. Save 10 comes only after that report, so four candidates are enough.
        for (int32_t m = last; m <= last + 3; ++m) known = known || *back == Probe::Make(m % 60 + 1);
        EXPECT_TRUE(known) << "read record " << back->n << " after flush " << last;
    }
}

TEST_F(DataPersistentTest, TexturesRoundTripAsPng) {
    engine::SdlImageCodec::InstallAsCurrent();
    Texture2D texture(3, 2);
    std::vector<uint8_t> rgba;
    // Six pixels for a 3 by 2 image, each different in all four channels; pixel 2 is 80, 253, 2,
    // 202. Swapped channels, mixed rows or lost alpha would show.
    for (int i = 0; i < 6; ++i)
        rgba.insert(rgba.end(), {uint8_t(i * 40), uint8_t(255 - i), uint8_t(i), uint8_t(200 + i)});
    texture.SetPixels(rgba);
    engine::LogCapture log;
    DataPersistent::SaveTexture2D("shot.png", texture, true);
    EXPECT_TRUE(log.Contains("Saving " + dir.string() + "/shot.png success!"));
    const std::vector<uint8_t> png = Bytes(File("shot.png"));
    ASSERT_GE(png.size(), 8u);
    // A PNG signature has the letters PNG from its second byte on.
    EXPECT_EQ(png[1], 'P');

    // The requested size gives way to the image's own.
    const std::optional<Texture2D> back = DataPersistent::ReadTexture2D("shot.png", 16, 16, true);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->width(), 3);
    EXPECT_EQ(back->height(), 2);
    EXPECT_EQ(back->pixels(), rgba);
}

TEST_F(DataPersistentTest, UnreadableTexturesReadAsAbsentWithTheReason) {
    engine::SdlImageCodec::InstallAsCurrent();
    std::vector<uint8_t> huge = Texture2D(1, 1).EncodeToPNG();
    // The width follows the 8 signature bytes and the 8 bytes of chunk length and type, highest
    // byte first. Setting that byte turns a width of 1 into 0x7f000001.
    huge[16] = 0x7f;  // the header now claims a width of about two billion pixels
    const uint8_t junk[] = {1, 2, 3, 4};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        // False leaves the file absent, which an empty byte list alone would not express.
        bool write;
        const char* logged;
    } cases[] = {
        {"missing", {}, false, "Could not find file"},
        {"not an image", {junk, junk + 4}, true, "not a PNG image"},
        {"too large to decode", huge, true, "pixels"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(File("shot.png"));
        if (c.write) WriteRaw(File("shot.png"), c.bytes.data(), c.bytes.size());
        engine::LogCapture log;
        EXPECT_FALSE(DataPersistent::ReadTexture2D("shot.png", 4, 4, true).has_value());
        EXPECT_TRUE(log.Contains(c.logged));
    }
}

}  // namespace
