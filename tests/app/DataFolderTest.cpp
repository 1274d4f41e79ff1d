// The data folder is made when missing and refused when it cannot hold the saves.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/DataFolder.h"

namespace fs = std::filesystem;

namespace {

class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root); }
    void TearDown() override { fs::remove_all(root); }
    // The process id keeps test processes running at the same time out of each other's folders.
    const fs::path root = fs::temp_directory_path() / ("rowfall-datafolder-" + std::to_string(getpid()));
};

TEST_F(DataFolderTest, AMissingFolderIsMadeAndLeftEmpty) {
    std::string error;
    // Neither "a" nor "b" exists yet, so the missing parent has to be made as well.
    ASSERT_TRUE(app::PrepareDataFolder(root / "a" / "b", &error)) << error;
    EXPECT_TRUE(fs::is_directory(root / "a" / "b"));
    EXPECT_TRUE(fs::is_empty(root / "a" / "b")) << "the write check leaves nothing behind";
}

TEST_F(DataFolderTest, AFolderThatCannotHoldFilesIsRefusedWithTheReason) {
    std::ofstream(root / "file") << "x";
    struct Case {
        const char* what;
        // The second path can't be created because one of its parents is a regular file.
        fs::path folder;
    } cases[] = {{"a file", root / "file"}, {"under a file", root / "file" / "sub"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string for each case, so the message of the first can't satisfy the check of the
        // second.
        std::string error;
        EXPECT_FALSE(app::PrepareDataFolder(c.folder, &error));
        EXPECT_NE(error.find(c.folder.string()), std::string::npos) << error;
    }
}

}  // namespace
