/*
 * Asks the stage's texture cache for small files by name and checks what comes back: decoded
 * pixels, premultiplied pixels, shared textures or null. The fixture writes the files and captures
 * the log, so the tests can also check that a bad picture is reported once however often it is
 * asked for. A table of hand-made headers, run as one test per row, covers files that claim a huge
 * size or break off after the header. Sprites made from the same names show how a texture's size,
 * or its absence, reaches the scene.
 */
#include "stage/assets/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "stage/assets/picture_size.h"
#include "stage/scene/sprite.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;
using stage::Size;

// Alpha counts too, so two fully transparent colours with different red are not the same.
bool same(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class TextureTest : public test_support::StageTest {
  protected:
    // The two good pictures differ in both sides, 30 x 50 and 70 x 20, so a mixed-up file or
    // swapped width and height shows in the size alone.
    void SetUp() override {
        StageTest::SetUp();
        folder_.write_png("Dress 1_Use.png", test_assets::solid_image(30, 50, {200, 100, 50, 128}));
        folder_.write_png("Dress 2_Use.png", test_assets::solid_image(70, 20, {1, 2, 3, 255}));
        folder_.write("broken.png", "this is not a picture");
    }
    stage::TextureCache& cache() { return st().textures(); }

    test_assets::AssetFolder folder_;
    // The test framework builds a new fixture for each test, so the counts start afresh each time.
    test_assets::LogCapture log_;
};

TEST_F(TextureTest, DecodesAFileAsRgba) {
    const auto texture = cache().get("Dress 1_Use.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(30, 50));
    EXPECT_EQ(texture->name(), "Dress 1_Use.png");
    // (29, 49) is the last pixel of a 30 x 50 picture, so a short decode would show here.
    EXPECT_TRUE(same(texture->image().pixel(29, 49), {200, 100, 50, 128}));
}

// For a GPU the workers also make the premultiplied pixels, so the frame does not.
TEST_F(TextureTest, DecodesForAGpuMakeThePremultipliedPixelsToo) {
    EXPECT_TRUE(cache().get("Dress 1_Use.png")->premultiplied().empty());
    // The setting is tested on a second file because the first is already in the cache, decoded
    // without premultiplied pixels.
    cache().set_premultiplied(true);
    const auto texture = cache().get("Dress 2_Use.png");
    EXPECT_EQ(texture->premultiplied(), texture->image().premultiplied());
    folder_.write_png("half.png", test_assets::solid_image(2, 2, {200, 100, 51, 128}));
    const std::vector<std::uint8_t> half = cache().get("half.png")->premultiplied();
    ASSERT_EQ(half.size(), 16u);
    // Each colour is scaled by 128/255: 200 gives 100.4, 100 gives 50.2 and 51 gives 25.6. The 26
    // tells rounding from cutting off, and alpha itself stays 128.
    EXPECT_EQ((std::vector<std::uint8_t>{half[0], half[1], half[2], half[3]}),
              (std::vector<std::uint8_t>{100, 50, 26, 128}));
}

TEST_F(TextureTest, EachFileIsDecodedOnceAndShared) {
    const auto first = cache().get("Dress 1_Use.png");
    EXPECT_EQ(cache().get("Dress 1_Use.png"), first);
    cache().clear();
    const auto again = cache().get("Dress 1_Use.png");
    // The old texture is still held by first, so the new one cannot reuse its address and make the
    // pointers equal by chance.
    EXPECT_NE(again, first);
    EXPECT_NE(again->id(), first->id());
}

TEST_F(TextureTest, IdsAreUniqueEvenAfterTexturesDie) {
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 20; ++i) {
        // Each texture dies at the end of this statement, so the next may get the same address; an
        // id derived from the address could repeat.
        ids.insert(stage::Texture::from_image(test_assets::solid_image(1, 1, {}))->id());
    }
    EXPECT_EQ(ids.size(), 20u);
}

TEST_F(TextureTest, FromImageKeepsThePixelsAndTheName) {
    stage::Image image(2, 3);
    image.set_pixel(1, 2, {9, 8, 7, 6});
    const auto texture = stage::Texture::from_image(image, "capture");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(2, 3));
    EXPECT_EQ(texture->name(), "capture");
    EXPECT_TRUE(same(texture->image().pixel(1, 2), {9, 8, 7, 6}));
    // Pixels that were not set stay transparent black.
    EXPECT_TRUE(same(texture->image().pixel(0, 0), {0, 0, 0, 0}));
    EXPECT_EQ(stage::Texture::from_image(stage::Image()), nullptr);
}

// The third name is a good picture's name with a step up out of the folder, and it must fail like
// the others.
TEST_F(TextureTest, MissingOrBrokenPictureIsNullAndLoggedOnce) {
    for (const std::string name : {"missing.png", "broken.png", "../Dress 1_Use.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache().get(name), nullptr);
        EXPECT_EQ(cache().get(name), nullptr);
        EXPECT_EQ(log_.count(name), 1);
    }
}

// Highest byte first, as PNG and JPEG store numbers. 20000 is 0x4E20, so two bytes give 4E 20.
std::string big_endian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = bytes - 1; i >= 0; --i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

// Lowest byte first, as GIF, BMP and this TIFF store numbers.
std::string little_endian(std::uint32_t v, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    return out;
}

// The start of a file of each format that declares a picture of this size.
std::string png_header(std::uint32_t w, std::uint32_t h) {
    // 13 is the length of the IHDR data: two 4-byte sides and five more bytes. Those five need an
    // explicit length because a plain literal would end at its first zero. "junk" sits where the
    // checksum belongs, so the size can be read but the picture cannot.
    return std::string("\x89PNG\r\n\x1a\n", 8) + big_endian(13, 4) + "IHDR" + big_endian(w, 4) +
           big_endian(h, 4) + std::string("\x08\x06\0\0\0", 5) + "junk";
}
std::string jpeg_header(std::uint32_t w, std::uint32_t h) {
    // A segment length counts its own two bytes, so 16 leaves 14 bytes of filler to step over
    // before the frame header. There the height comes before the width.
    return std::string("\xFF\xD8\xFF\xE0", 4) + big_endian(16, 2) + std::string(14, 'j') +
           "\xFF\xC0" + big_endian(17, 2) + "\x08" + big_endian(h, 2) + big_endian(w, 2) +
           std::string(12, '\0');
}
std::string gif_header(std::uint32_t w, std::uint32_t h) {
    return "GIF89a" + little_endian(w, 2) + little_endian(h, 2) + std::string(8, '\0');
}
// The height is stored negative, which in BMP means rows from the top down. 50000 becomes
// 0xFFFF3CB0, and the log must still say 50000.
std::string bmp_header(std::uint32_t w, std::uint32_t h) {
    return "BM" + std::string(16, '\0') + little_endian(w, 4) + little_endian(-h, 4) +
           std::string(16, '\0');
}
// A directory at offset 8 with two 12-byte entries. The width (tag 256) is a 32-bit value, the
// height (tag 257) a 16-bit one padded with two zero bytes, so both number types get read.
std::string tiff_header(std::uint32_t w, std::uint32_t h) {
    return std::string("II*\0", 4) + little_endian(8, 4) + little_endian(2, 2) +
           little_endian(256, 2) + little_endian(4, 2) + little_endian(1, 4) + little_endian(w, 4) +
           little_endian(257, 2) + little_endian(3, 2) + little_endian(1, 4) + little_endian(h, 2) +
           little_endian(0, 2);
}

// The name also becomes the file name and part of the test name, so it must be unique and free of
// spaces and punctuation.
struct BrokenPicture {
    const char* name;
    std::string bytes;
    const char* said;  // part of the one log line
    Size size;         // of a picture broken only after its header; empty for one refused
};

// wide_png has only 90,000 pixels, so a limit on area alone would let it through.
const BrokenPicture kBrokenPictures[] = {
    {"zero_bytes", "", "not a picture the game reads", Size()},
    {"text", "this is not a picture", "not a picture the game reads", Size()},
    {"corrupt_png", png_header(16, 16), "broken picture", Size(16, 16)},
    {"huge_png", png_header(30000, 30000), "too large to decode (30000 x 30000)", Size()},
    {"wide_png", png_header(9000, 10), "too large to decode (9000 x 10)", Size()},
    {"huge_jpeg", jpeg_header(20000, 20000), "too large to decode (20000 x 20000)", Size()},
    {"huge_gif", gif_header(65535, 65535), "too large to decode (65535 x 65535)", Size()},
    {"huge_bmp", bmp_header(50000, 50000), "too large to decode (50000 x 50000)", Size()},
    {"huge_tiff", tiff_header(100000, 40000), "too large to decode (100000 x 40000)", Size()},
};

// The test framework finds this by the argument's type; without it a failure would print the row's
// raw bytes.
void PrintTo(const BrokenPicture& c, std::ostream* out) {
    *out << c.name;
}

class BrokenPictureTest : public TextureTest, public testing::WithParamInterface<BrokenPicture> {};

TEST_P(BrokenPictureTest, HasNoPixelsAndIsSaidOnce) {
    const BrokenPicture& c = GetParam();
    const std::string file = std::string(c.name) + ".png";
    folder_.write(file, c.bytes);
    const auto texture = cache().get(file);
    // This holds for both outcomes: null twice, or the same texture without pixels twice.
    EXPECT_EQ(cache().get(file), texture);
    if (c.size == Size()) {
        EXPECT_EQ(texture, nullptr) << "refused before anything is decoded";
    } else {
        ASSERT_TRUE(texture);
        EXPECT_EQ(texture->size(), c.size);
        EXPECT_TRUE(texture->image().empty());
    }
    ASSERT_EQ(log_.lines().size(), 1u);
    EXPECT_NE(log_.lines()[0].find(file), std::string::npos) << log_.lines()[0];
    EXPECT_NE(log_.lines()[0].find(c.said), std::string::npos) << log_.lines()[0];
    // A sprite takes the size from the header even when there are no pixels to draw.
    EXPECT_EQ(stage::Sprite::create(file)->content_size(), c.size);
}

INSTANTIATE_TEST_SUITE_P(Files, BrokenPictureTest, testing::ValuesIn(kBrokenPictures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureTest, PicturesOfTheLargestSizeAndOtherFormatsStillDecode) {
    folder_.write_png("largest.png", test_assets::solid_image(stage::kMaxPictureSide, 2, {}));
    // A BMP saved under a .png name: the format has to be told from the content.
    SDL_Surface* bmp = SDL_CreateRGBSurfaceWithFormat(0, 3, 5, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_EQ(SDL_SaveBMP(bmp, folder_.path("bitmap.png").c_str()), 0);
    SDL_FreeSurface(bmp);
    ASSERT_TRUE(cache().get("largest.png"));
    EXPECT_EQ(cache().get("largest.png")->size(), Size(stage::kMaxPictureSide, 2));
    ASSERT_TRUE(cache().get("bitmap.png"));
    EXPECT_EQ(cache().get("bitmap.png")->size(), Size(3, 5));
    EXPECT_TRUE(log_.lines().empty());
}

TEST_F(TextureTest, SpriteOfAMissingPictureIsEmptyAndLoggedOnce) {
    const auto first = stage::Sprite::create("Lence 11_Use.png");
    const auto second = stage::Sprite::create("Lence 11_Use.png");
    EXPECT_EQ(first->texture(), nullptr);
    EXPECT_EQ(first->content_size(), Size());
    EXPECT_EQ(first->bounding_box().size, Size());
    EXPECT_EQ(second->content_size(), Size());
    EXPECT_EQ(log_.count("Lence 11_Use.png"), 1);
}

TEST_F(TextureTest, SpriteSizeFollowsItsPicture) {
    const auto sprite = stage::Sprite::create("Dress 1_Use.png");
    EXPECT_EQ(sprite->content_size(), Size(30, 50));
    EXPECT_EQ(sprite->file(), "Dress 1_Use.png");
    sprite->set_texture("Dress 2_Use.png");
    EXPECT_EQ(sprite->content_size(), Size(70, 20));
    EXPECT_EQ(sprite->texture(), cache().get("Dress 2_Use.png"));
    EXPECT_EQ(sprite->file(), "Dress 2_Use.png");
    // A missing picture clears the sprite's earlier size and texture instead of leaving the old
    // ones.
    sprite->set_texture("missing.png");
    EXPECT_EQ(sprite->content_size(), Size());
    EXPECT_EQ(sprite->texture(), nullptr);
    sprite->set_texture(stage::Texture::from_image(test_assets::solid_image(4, 6, {})));
    EXPECT_EQ(sprite->content_size(), Size(4, 6));
    // This texture was made without a name, so the sprite has no file to report.
    EXPECT_EQ(sprite->file(), "");
}

}  // namespace
