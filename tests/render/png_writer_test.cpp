/*
 * Saves images with save_png, loads them back and compares the raw bytes, so a lost channel or a
 * shifted row shows as a mismatch. The fixture's folder holds what a test writes, and its listing
 * afterwards shows what the writer left behind. Failed saves are judged by the return value, the
 * captured log and that listing together.
 */
#include "stage/render/png_writer.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "stage/render/image.h"
#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"

namespace {

using stage::Image;
namespace fs = std::filesystem;

// Does not descend into subfolders, and the order of the names is unspecified, so compare it only
// with an empty or one-name list.
std::vector<std::string> folder_listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

class PngWriterTest : public ::testing::Test {
  protected:
    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

TEST_F(PngWriterTest, PngKeepsEveryPixelAndItsAlpha) {
    const Image original = test_render::gradient(7, 5);
    const std::string path = folder_.path("photo.png");
    ASSERT_TRUE(stage::save_png(original, path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 7);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_EQ(loaded->data(), original.data());
}

// Rows equal to the one above and rows that differ take different paths through the writer.
TEST_F(PngWriterTest, RepeatedAndChangingRowsComeBackExactly) {
    Image image = test_render::gradient(5, 6);
    // Ascending order matters: row 3 copies a row 2 that already equals row 1, so rows 1 to 3
    // match, row 4 differs and row 5 repeats it.
    for (int y : {2, 3, 5}) {
        for (int x = 0; x < 5; ++x)
            image.set_pixel(x, y, image.pixel(x, y - 1));
    }
    const std::string path = folder_.path("rows.png");
    ASSERT_TRUE(stage::save_png(image, path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->data(), image.data());
}

TEST_F(PngWriterTest, SaveReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = folder_.path("photo.png");
    ASSERT_TRUE(stage::save_png(test_render::gradient(9, 6), path));
    const Image smaller = test_assets::solid_image(3, 2, {1, 2, 3, 4});
    ASSERT_TRUE(stage::save_png(smaller, path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->data(), smaller.data());
    EXPECT_EQ(folder_listing(folder_.root()), std::vector<std::string>{"photo.png"});
}

TEST_F(PngWriterTest, FailedSaveIsLoggedByPathAndLeavesNothing) {
    const std::string path = folder_.path("no/such/folder/photo.png");
    EXPECT_FALSE(stage::save_png(test_render::gradient(2, 2), path));
    EXPECT_EQ(log_.count(path), 1);
    EXPECT_TRUE(folder_listing(folder_.root()).empty());

    // Here the folder exists, so the refusal comes from the image and not from the path.
    const std::string empty_path = folder_.path("empty.png");
    EXPECT_FALSE(stage::save_png(Image(), empty_path));
    EXPECT_EQ(log_.count(empty_path), 1);
    EXPECT_TRUE(folder_listing(folder_.root()).empty());
}

}  // namespace
