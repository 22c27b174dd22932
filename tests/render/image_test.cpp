/*
 * Checks image loading failures, vertical flipping and pixel access beyond the edges, using small
 * pictures whose expected contents can be worked out by hand.
 */
#include "stage/render/image.h"

#include <gtest/gtest.h>

#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"

namespace {

using stage::Color4B;
using stage::Image;
class ImageTest : public ::testing::Test {
  protected:
    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

TEST_F(ImageTest, LoadOfAMissingOrBrokenFileGivesNothing) {
    folder_.write("broken.png", "not a picture");
    EXPECT_FALSE(Image::load(folder_.path("missing.png")));
    EXPECT_FALSE(Image::load(folder_.path("broken.png")));
}

TEST_F(ImageTest, FlippedVerticallyReversesTheRows) {
    // With three rows, row 0 swaps with row 2 and row 1 stays where it is.
    const Image image = test_render::gradient(4, 3);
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
    // Comparing the whole buffer catches a write that wraps into a neighbouring row: unchecked,
    // (2, 0) in a row-by-row buffer of width 2 would land on (0, 1).
    EXPECT_EQ(image.data(), Image(2, 2).data());
    EXPECT_COLOR_NEAR(image.pixel(5, 5), (Color4B{0, 0, 0, 0}));
}

}  // namespace
