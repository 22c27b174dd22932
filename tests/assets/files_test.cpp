/*
 * Checks how an asset name is looked up in an ordered list of folders, and where the writable
 * folder is placed. FilesTest searches two folders, studio before pack, and captures the log, so a
 * test can tell which folder answered and how often a problem was reported. WritablePathTest
 * changes environment variables and the path override, which belong to the whole process, and
 * therefore restores them after each test.
 */
#include "stage/assets/files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "tests/support/asset_folder.h"

namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    test_assets::AssetFolder studio_;
    test_assets::AssetFolder pack_;
    test_assets::LogCapture log_;

    // The order matters: a name held by both folders must be answered from studio_.
    void SetUp() override { stage::set_asset_search_paths({studio_.root(), pack_.root()}); }
};

TEST_F(FilesTest, FirstFolderThatHoldsTheNameWins) {
    studio_.write("Background-1.png", "studio");
    pack_.write("Background-1.png", "pack");
    pack_.write("fonts/Marker Felt.ttf", "font");
    EXPECT_EQ(stage::find_asset("Background-1.png"), studio_.path("Background-1.png"));
    EXPECT_EQ(stage::find_asset("fonts/Marker Felt.ttf"), pack_.path("fonts/Marker Felt.ttf"));
    EXPECT_EQ(stage::find_asset("Background-2.png"), std::nullopt);
}

// Writing a font creates the folder "fonts", so the name exists on disk and is turned down only
// for being a directory.
TEST_F(FilesTest, FoldersAreNotFiles) {
    pack_.write("fonts/a.ttf", "font");
    EXPECT_EQ(stage::find_asset("fonts"), std::nullopt);
}

TEST_F(FilesTest, NamesThatLeaveTheAssetFoldersAreNeverFoundAndLoggedOnce) {
    pack_.write("inside/x.png", "x");
    pack_.write("x.png", "x");
    // Both files really exist, so an empty answer comes from refusing the name. "inside/../x.png"
    // would even end inside the pack, and is refused all the same.
    const std::string refused[] = {pack_.path("x.png"), "../x.png", "inside/../x.png", "..",
                                   "inside/..",         "/"};
    for (const std::string& name : refused) {
        SCOPED_TRACE(name);
        // Counted before the three lookups, which together may add just one line: find_asset and
        // read_asset must not each report the same name.
        const size_t logged = log_.lines().size();
        EXPECT_EQ(stage::find_asset(name), std::nullopt);
        EXPECT_EQ(stage::read_asset(name), std::nullopt);
        EXPECT_EQ(stage::find_asset(name), std::nullopt);
        const std::vector<std::string> lines = log_.lines();
        ASSERT_EQ(lines.size(), logged + 1);
        EXPECT_NE(lines.back().find(name), std::string::npos);
    }
    pack_.write("a..b.png", "dots in a name are fine");
    EXPECT_EQ(stage::find_asset("a..b.png"), pack_.path("a..b.png"));
}

TEST_F(FilesTest, ReadAssetGivesTheWholeFile) {
    // The length is given because the text holds a zero byte; without it the string would end
    // after "one".
    const std::string bytes("one\0two\nthree", 13);
    pack_.write("data.bin", bytes);
    EXPECT_EQ(stage::read_asset("data.bin"), bytes);
}

TEST_F(FilesTest, MissingAssetIsLoggedOnceByName) {
    EXPECT_EQ(stage::read_asset("nothing.plist"), std::nullopt);
    EXPECT_EQ(stage::read_asset("nothing.plist"), std::nullopt);
    EXPECT_EQ(log_.count("nothing.plist"), 1);
}

class WritablePathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* name : {"XDG_DATA_HOME", "HOME"}) {
            const char* value = getenv(name);
            // An unset variable is stored as nullopt, apart from an empty one, so TearDown can
            // unset it again instead of leaving it empty.
            saved_.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
        }
    }
    void TearDown() override {
        for (const auto& [name, value] : saved_) {
            if (value) {
                setenv(name.c_str(), value->c_str(), 1);
            } else {
                unsetenv(name.c_str());
            }
        }
        // Comes after the environment is restored, so the default path is not derived from the
        // test's values.
        stage::set_writable_path("");
    }

    test_assets::AssetFolder temp_;
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(WritablePathTest, OverrideGetsATrailingSlashAndIsCreated) {
    for (const std::string suffix : {"", "/"}) {
        // The suffix length gives each round its own folder, store0 and store1, so the second
        // cannot pass on what the first created. "deep" also needs its parent to be made.
        const std::string folder = temp_.path("store" + std::to_string(suffix.size())) + "/deep";
        stage::set_writable_path(folder + suffix);
        EXPECT_EQ(stage::writable_path(), folder + "/");
        EXPECT_TRUE(fs::is_directory(folder));
    }
}

TEST_F(WritablePathTest, DefaultIsAPerUserDataFolder) {
    setenv("HOME", temp_.path("home").c_str(), 1);
    setenv("XDG_DATA_HOME", temp_.path("data").c_str(), 1);
    stage::set_writable_path("");
    EXPECT_EQ(stage::writable_path(), temp_.path("data") + "/makeover/");
    EXPECT_TRUE(fs::is_directory(temp_.path("data/makeover")));

    // With both variables set XDG_DATA_HOME wins; once it is gone the path must fall back to
    // .local/share under HOME.
    unsetenv("XDG_DATA_HOME");
    stage::set_writable_path("");
    EXPECT_EQ(stage::writable_path(), temp_.path("home") + "/.local/share/makeover/");
    EXPECT_TRUE(fs::is_directory(temp_.path("home/.local/share/makeover")));
}

}  // namespace
