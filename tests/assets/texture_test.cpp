#include "stage/assets/texture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <set>

#include "stage/scene/sprite.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;
using stage::Size;

Color4B surface_pixel(const stage::Texture& texture, int x, int y) {
    const SDL_Surface* s = texture.surface();
    const auto* p = static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

bool same(Color4B a, Color4B b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

class TextureTest : public test_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        folder_.write_png("Dress 1_Use.png", test_assets::solid_image(30, 50, {200, 100, 50, 128}));
        folder_.write_png("Dress 2_Use.png", test_assets::solid_image(70, 20, {1, 2, 3, 255}));
        folder_.write("broken.png", "this is not a picture");
    }
    stage::TextureCache& cache() { return st().textures(); }

    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

TEST_F(TextureTest, DecodesAFileAsRgba) {
    const auto texture = cache().get("Dress 1_Use.png");
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->size(), Size(30, 50));
    EXPECT_EQ(texture->name(), "Dress 1_Use.png");
    EXPECT_EQ(texture->surface()->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_TRUE(same(surface_pixel(*texture, 29, 49), {200, 100, 50, 128}));
}

TEST_F(TextureTest, EachFileIsDecodedOnceAndShared) {
    const auto first = cache().get("Dress 1_Use.png");
    EXPECT_EQ(cache().get("Dress 1_Use.png"), first);
    cache().clear();
    const auto again = cache().get("Dress 1_Use.png");
    EXPECT_NE(again, first);
    EXPECT_NE(again->id(), first->id());
}

TEST_F(TextureTest, IdsAreUniqueEvenAfterTexturesDie) {
    std::set<std::uint64_t> ids;
    for (int i = 0; i < 20; ++i) {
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
    EXPECT_TRUE(same(surface_pixel(*texture, 1, 2), {9, 8, 7, 6}));
    EXPECT_TRUE(same(surface_pixel(*texture, 0, 0), {0, 0, 0, 0}));
    EXPECT_EQ(stage::Texture::from_image(stage::Image()), nullptr);
}

TEST_F(TextureTest, MissingOrBrokenPictureIsNullAndLoggedOnce) {
    for (const std::string name : {"missing.png", "broken.png", "../Dress 1_Use.png"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(cache().get(name), nullptr);
        EXPECT_EQ(cache().get(name), nullptr);
        EXPECT_EQ(log_.count(name), 1);
    }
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
    sprite->set_texture("missing.png");
    EXPECT_EQ(sprite->content_size(), Size());
    EXPECT_EQ(sprite->texture(), nullptr);
    sprite->set_texture(stage::Texture::from_image(test_assets::solid_image(4, 6, {})));
    EXPECT_EQ(sprite->content_size(), Size(4, 6));
    EXPECT_EQ(sprite->file(), "");
}

}  // namespace
