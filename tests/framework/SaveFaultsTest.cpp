// The game's saves on a failing disk: a full (ENOSPC) or broken (EIO) disk at every call a save
// makes in turn, and a folder that turns read-only mid-run. The previous file must stay whole and
// readable, one line must say what failed, and the first save that works must write the latest state.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/DiskFaults.h"
#include "engine/core/Log.h"
#include "framework/DataPersistent.h"

namespace fs = std::filesystem;
namespace disk = engine::disk;
using engine::nrbf::Field;
using engine::nrbf::Record;

namespace {

// A record whose size follows n, so that every save is told apart.
struct Note {
    int32_t n = 0;
    std::vector<int32_t> values;
    // Names the record and lists its members for the serializer; a member left out here would not
    // be part of the save.
    static constexpr auto NrbfRecord() {
        return Record("SaveNote", Field("n", &Note::n), Field("values", &Note::values));
    }
    // Compares n and all the values, so a file with parts of two saves would not pass as either.
    friend bool operator==(const Note&, const Note&) = default;
    // Make(1) holds 50 values and Make(7) holds 350, each equal to n.
    static Note Make(int32_t n) { return Note{n, std::vector<int32_t>(static_cast<size_t>(n) * 50, n)}; }
};

std::vector<uint8_t> Bytes(const fs::path& file) {
    // Reads the file directly instead of through DataPersistent, so the comparison covers every
    // byte on disk. A file that cannot be opened gives an empty vector.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

const char* CallName(disk::Call call) {
    switch (call) {
        case disk::Call::Open:
            return "open";
        case disk::Call::Write:
            return "write";
        case disk::Call::Fsync:
            return "fsync";
        case disk::Call::Rename:
            return "rename";
    }
    // Reached only by a value outside the listed calls.
    return "?";
}

class SaveFaultsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id and the test's name go into the folder name, so tests running side by
        // side do not share files.
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir =
            fs::temp_directory_path() / ("rowfall-faults-" + std::to_string(::getpid()) + "-" + info->name());
        // Removes what an earlier run with the same process id may have left, since the tests
        // compare the folder's whole listing.
        fs::remove_all(dir);
        fs::create_directories(dir);
        engine::Application::SetPersistentDataPath(dir);
        disk::ClearFaults();
    }
    void TearDown() override {
        // Faults and the data path are static state and would otherwise carry over into the next
        // test.
        disk::ClearFaults();
        engine::Application::SetPersistentDataPath({});
        fs::remove_all(dir);
    }
    fs::path File(const std::string& key = "NotePath") const { return dir / key; }
    std::vector<fs::path> Listing() const {
        std::vector<fs::path> names;
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename());
        return names;
    }
    // Returns an optional, so comparing it with a Note also fails when there is nothing to read.
    static std::optional<Note> Read(const std::string& key = "NotePath") {
        return DataPersistent::ReadDataExist<Note>(key, true);
    }

    fs::path dir;
};

TEST_F(SaveFaultsTest, AFailureAtAnyCallKeepsThePreviousFileAndTheNextSaveWritesTheLatest) {
    // The calls of one save, counted on a working disk.
    ASSERT_TRUE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(1), true));
    // Every case compares with these bytes, which is why each one ends by saving Make(1) again;
    // the same note has to give the same file.
    const std::vector<uint8_t> previous = Bytes(File());
    const disk::Call calls[] = {disk::Call::Open, disk::Call::Write, disk::Call::Fsync, disk::Call::Rename};
    std::vector<int> counts;
    // Taken before any fault is set. The loops below use these counts, so they follow the writer
    // if it makes more or fewer calls.
    for (const disk::Call call : calls) counts.push_back(disk::CallsMade(call));
    for (size_t k = 0; k < std::size(calls); ++k) {
        const disk::Call call = calls[k];
        const int made = counts[k];
        // With a count of 0 the inner loop would not run, and the test would pass without having
        // tried this call.
        ASSERT_GE(made, 1) << CallName(call);
        // nth counts from 0, so each single call of this kind fails once with each error.
        for (int nth = 0; nth < made; ++nth) {
            for (const int error : {ENOSPC, EIO}) {
                SCOPED_TRACE(std::string(CallName(call)) + " #" + std::to_string(nth) + " fails with " +
                             std::strerror(error));
                disk::ClearFaults();
                // A new capture for each case, so the counts below start from zero.
                engine::LogCapture log;
                // The fault is used up by the call it hits. That is why it is set again for the
                // second failure, and why the save of Make(7) works without ClearFaults.
                disk::FailCall(call, nth, error);
                EXPECT_FALSE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(5), true));
                // Make(5) holds 250 values against the 50 on disk, so even a partly overwritten
                // file would differ.
                EXPECT_EQ(Bytes(File()), previous) << "the previous file is untouched";
                // Comparing the whole listing with one name also catches a leftover under a name
                // the test does not know.
                EXPECT_EQ(Listing(), std::vector<fs::path>{"NotePath"}) << "no temporary file is left";
                ASSERT_EQ(log.Count("Cannot save " + File().string()), 1u);
                EXPECT_TRUE(log.Contains(std::strerror(error)));
                // Failing again says nothing new.
                disk::FailCall(call, 0, error);
                EXPECT_FALSE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(6), true));
                // Still 1 after two failures: only the first failure in a row is logged.
                EXPECT_EQ(log.Count("Cannot save"), 1u);
                EXPECT_EQ(Read(), Note::Make(1));

                EXPECT_TRUE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(7), true));
                EXPECT_EQ(Read(), Note::Make(7)) << "the first save that works writes the latest state";
                // The save that works after failures reports the recovery once.
                EXPECT_EQ(log.Count("Saved " + File().string() + " again"), 1u);
                // Back to the previous file for the next case.
                ASSERT_TRUE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(1), true));
            }
        }
    }
}

TEST_F(SaveFaultsTest, AFolderTurnedReadOnlyMidRunLogsOncePerFileAndTheNextWorkingSaveCatchesUp) {
    ASSERT_TRUE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(1), true));
    ASSERT_TRUE(DataPersistent::SaveDataOrKeep("OtherPath", Note::Make(2), true));
    engine::LogCapture log;
    // What a read-only mount does: nothing can be created or renamed there.
    disk::FailEvery(disk::Call::Open, EROFS);
    // FailEvery stays in force until ClearFaults, unlike FailCall, so all 14 saves in the loop
    // fail.
    disk::FailEvery(disk::Call::Rename, EROFS);
    // Seven rounds write 3 to 9 to one file and 13 to 19 to the other, so no failed note equals
    // what either file already holds.
    for (int32_t n = 3; n < 10; ++n) {
        EXPECT_FALSE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(n), true));
        EXPECT_FALSE(DataPersistent::SaveDataOrKeep("OtherPath", Note::Make(n + 10), true));
    }
    // Seven failures of each file give one line each, so the reporting is kept per file and one
    // file's failure does not silence the other's.
    EXPECT_EQ(log.Count("Cannot save " + File().string()), 1u);
    EXPECT_EQ(log.Count("Cannot save " + File("OtherPath").string()), 1u);
    EXPECT_TRUE(log.Contains(std::strerror(EROFS)));
    EXPECT_EQ(Read(), Note::Make(1)) << "still readable while the folder cannot be written";
    EXPECT_EQ(Read("OtherPath"), Note::Make(2));

    disk::ClearFaults();
    EXPECT_TRUE(DataPersistent::SaveDataOrKeep("NotePath", Note::Make(10), true));
    EXPECT_EQ(Read(), Note::Make(10));
    EXPECT_EQ(Read("OtherPath"), Note::Make(2)) << "a file not saved since keeps its last state";
    // Only NotePath has been saved since the faults were cleared, so only that file reports its
    // recovery.
    EXPECT_EQ(log.Count(" again"), 1u);
}

// The strict writer still throws: the tools and tests that use it want to know.
TEST_F(SaveFaultsTest, TheStrictWriterStillThrowsTheFailure) {
    // Fails the first fsync, a point at which the writer has already opened a file.
    disk::FailCall(disk::Call::Fsync, 0, EIO);
    try {
        DataPersistent::SaveData("NotePath", Note::Make(1), true);
        // Reached only when SaveData returns normally, which would mean the error was swallowed.
        ADD_FAILURE() << "no exception";
    } catch (const std::system_error& e) {
        EXPECT_EQ(e.code().value(), EIO);
    }
    // No earlier save exists in this test, so an empty folder shows that neither the target nor a
    // temporary file was left behind.
    EXPECT_TRUE(Listing().empty());
}

}  // namespace
