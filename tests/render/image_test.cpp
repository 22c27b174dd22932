#include "stage/render/image.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"

namespace {

using stage::Color4B;
using stage::Image;
namespace fs = std::filesystem;

// Every pixel different, alpha included, so that a lost channel or a swapped row shows.
Image gradient(int w, int h) {
    Image image(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            image.set_pixel(
                x, y,
                {static_cast<std::uint8_t>(x * 20), static_cast<std::uint8_t>(y * 30),
                 static_cast<std::uint8_t>(x + y), static_cast<std::uint8_t>(255 - 40 * y)});
        }
    }
    return image;
}

std::vector<std::string> folder_listing(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

class ImageTest : public ::testing::Test {
  protected:
    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

TEST_F(ImageTest, PngKeepsEveryPixelAndItsAlpha) {
    const Image original = gradient(7, 5);
    const std::string path = folder_.path("photo.png");
    ASSERT_TRUE(stage::save_png(original, path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 7);
    EXPECT_EQ(loaded->height(), 5);
    EXPECT_EQ(loaded->data(), original.data());
}

TEST_F(ImageTest, SaveReplacesAnExistingFileWholeAndLeavesNoTemporaryFile) {
    const std::string path = folder_.path("photo.png");
    ASSERT_TRUE(stage::save_png(gradient(9, 6), path));
    const Image smaller = test_assets::solid_image(3, 2, {1, 2, 3, 4});
    ASSERT_TRUE(stage::save_png(smaller, path));
    const std::optional<Image> loaded = Image::load(path);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->width(), 3);
    EXPECT_EQ(loaded->data(), smaller.data());
    EXPECT_EQ(folder_listing(folder_.root()), std::vector<std::string>{"photo.png"});
}

TEST_F(ImageTest, FailedSaveIsLoggedByPathAndLeavesNothing) {
    const std::string path = folder_.path("no/such/folder/photo.png");
    EXPECT_FALSE(stage::save_png(gradient(2, 2), path));
    EXPECT_EQ(log_.count(path), 1);
    EXPECT_TRUE(folder_listing(folder_.root()).empty());

    const std::string empty_path = folder_.path("empty.png");
    EXPECT_FALSE(stage::save_png(Image(), empty_path));
    EXPECT_EQ(log_.count(empty_path), 1);
    EXPECT_TRUE(folder_listing(folder_.root()).empty());
}

TEST_F(ImageTest, LoadOfAMissingOrBrokenFileGivesNothing) {
    folder_.write("broken.png", "not a picture");
    EXPECT_FALSE(Image::load(folder_.path("missing.png")));
    EXPECT_FALSE(Image::load(folder_.path("broken.png")));
}

TEST_F(ImageTest, FlippedVerticallyReversesTheRows) {
    const Image image = gradient(4, 3);
    const Image flipped = image.flipped_vertically();
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x)
            EXPECT_COLOR_NEAR(flipped.pixel(x, y), image.pixel(x, 2 - y));
    }
    EXPECT_EQ(flipped.flipped_vertically().data(), image.data());
}

TEST_F(ImageTest, PixelsOutsideTheImageAreTransparentAndIgnored) {
    Image image(2, 2);
    image.set_pixel(2, 0, {9, 9, 9, 9});
    image.set_pixel(-1, 1, {9, 9, 9, 9});
    EXPECT_EQ(image.data(), Image(2, 2).data());
    EXPECT_COLOR_NEAR(image.pixel(5, 5), (Color4B{0, 0, 0, 0}));
}

}  // namespace
