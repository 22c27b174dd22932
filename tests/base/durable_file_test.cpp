/*
 * Saves over a file and checks that it then holds either the whole new text or, after a failure,
 * the whole old one. The tests also list the entire folder, so a temporary file left behind shows
 * up. Names, locks and size limits are set up by hand to imitate blocked names, killed runs and a
 * full disk.
 */
#include "stage/base/durable_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/asset_folder.h"
#include "tests/support/file_size_limit.h"

namespace {

namespace fs = std::filesystem;

// Sorted because a directory iterator promises no order.
std::vector<std::string> listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A file that cannot be opened reads as empty text.
std::string contents(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

bool replace(const std::string& path, const std::string& text) {
    return stage::replace_file_durably(path, text.data(), text.size(), 0644);
}

class DurableFile : public ::testing::Test {
  protected:
    std::string path(const std::string& name) const { return folder_.path(name); }

    test_assets::AssetFolder folder_;
};

TEST_F(DurableFile, ReplacesTheFileWholeAndLeavesNothingBeside) {
    // The first text is longer, so writing over it in place would leave its tail behind the
    // second.
    ASSERT_TRUE(replace(path("photo.png"), "first, longer"));
    ASSERT_TRUE(replace(path("photo.png"), "second"));
    EXPECT_EQ(contents(path("photo.png")), "second");
    EXPECT_EQ(listing(folder_.root()), std::vector<std::string>{"photo.png"});
}

// Something that is not a file at a temporary name (the single name of earlier versions, a
// name this process would pick) takes no save with it, and stays where it is.
TEST_F(DurableFile, AFolderAtATemporaryNameDoesNotStopTheSaves) {
    const std::string own_name = "photo.png.tmp-" + std::to_string(::getpid()) + "-";
    std::vector<std::string> blocked = {"photo.png.tmp"};
    for (int n = 0; n < 3; ++n)
        blocked.push_back(own_name + std::to_string(n));
    // The folder inside keeps each blocked name from being removed as an empty directory.
    for (const std::string& name : blocked)
        fs::create_directories(path(name + "/inside"));
    for (const char* text : {"one", "two", "three"}) {
        ASSERT_TRUE(replace(path("photo.png"), text)) << text << ": " << std::strerror(errno);
        EXPECT_EQ(contents(path("photo.png")), text);
    }
    for (const std::string& name : blocked)
        EXPECT_TRUE(fs::is_directory(path(name + "/inside"))) << name;
    // The four blocking folders and the photo make five entries.
    EXPECT_EQ(listing(folder_.root()).size(), blocked.size() + 1);
}

// A run killed in the middle of a save leaves its temporary file: the next save clears it.
// A temporary file that a writer still holds is not a leftover.
TEST_F(DurableFile, LeftoversOfEarlierRunsGoAtTheNextSaveButAHeldOneStays) {
    for (const char* name : {"photo.png.tmp", "photo.png.tmp-4242-7", "photo.png.tmp-1-0"})
        std::ofstream(path(name)) << "half a picture";
    // This name starts like the photo's but lacks the .tmp part, so no clean-up may touch it.
    std::ofstream(path("photo.png.other")) << "not ours";
    const int held = ::open(path("photo.png.tmp-1-0").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    // A flock lock belongs to the open file, not the process, so it also holds off another open of
    // the same file in this process. Closing it below releases the lock, and the next save can
    // clear the file.
    ASSERT_EQ(::flock(held, LOCK_EX), 0);
    ASSERT_TRUE(replace(path("photo.png"), "whole"));
    ::close(held);
    EXPECT_EQ(listing(folder_.root()),
              (std::vector<std::string>{"photo.png", "photo.png.other", "photo.png.tmp-1-0"}));
    ASSERT_TRUE(replace(path("photo.png"), "again"));
    EXPECT_EQ(listing(folder_.root()), (std::vector<std::string>{"photo.png", "photo.png.other"}));
}

TEST_F(DurableFile, AFailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ASSERT_TRUE(replace(path("photo.png"), "the old photo"));
    {
        // No file may grow past 4 bytes inside this block, so the 4096-byte save fails partway.
        test_files::FileSizeLimit full_disk(4);
        EXPECT_FALSE(replace(path("photo.png"), std::string(4096, 'n')));
        // The reason must survive the clean-up of the temporary file, which makes system calls of
        // its own.
        EXPECT_EQ(errno, EFBIG);
    }
    EXPECT_EQ(contents(path("photo.png")), "the old photo");
    EXPECT_EQ(listing(folder_.root()), std::vector<std::string>{"photo.png"});

    // A missing folder is an error for the caller to see; it is not created.
    EXPECT_FALSE(replace(path("no/such/folder/photo.png"), "x"));
    EXPECT_EQ(errno, ENOENT);
}

}  // namespace
