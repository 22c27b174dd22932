// The software canvas mixes four pixels at a time where the CPU has SSE2 and one at a time
// elsewhere (ARM): the same screens must come out the same either way.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <string>

#include "stage/assets/texture.h"
#include "stage/render/renderer.h"
#include "stage/render/software_canvas.h"
#include "stage/scene/node.h"
#include "stage/scene/sprite.h"
#include "tests/support/game_harness.h"

namespace {

struct Moment {
    const char* screen;
    double seconds;  // since the last moment
};

// One game runs through the list, so the waits add up: "home" is taken after 12 seconds of waiting
// in all.
constexpr Moment kMoments[] = {{"loading", 1.5}, {"home", 10.5}};

// Scaled and turned pictures are filtered: every blend, tinted or not, over a busy background.
struct FilteredCase {
    const char* name;
    float scale_x, scale_y, rotation;
    stage::BlendMode blend;
    stage::Color3B color;
    std::uint8_t opacity;
    bool flip_x;
};

constexpr FilteredCase kFilteredCases[] = {
    {"shrunk", 0.8f, 0.8f, 0, stage::BlendMode::normal, {255, 255, 255}, 255, false},
    {"stretched", 3.7f, 1.3f, 0, stage::BlendMode::normal, {255, 255, 255}, 255, false},
    {"turned", 1, 1, 33, stage::BlendMode::normal, {255, 255, 255}, 255, true},
    {"turned_tinted", 1.6f, 0.7f, -71, stage::BlendMode::normal, {255, 120, 30}, 150, false},
    {"additive", 2.2f, 2.2f, 12, stage::BlendMode::additive, {200, 255, 90}, 200, false},
    {"copied", 1.9f, 1.4f, 47, stage::BlendMode::none, {255, 255, 255}, 255, true},
    {"one_high", 5, 0.5f, 0, stage::BlendMode::normal, {255, 255, 255}, 255, false},
};

// Texels of every alpha, clear ones of their own colour, so that a texel mixed in wrongly shows.
stage::Image varied_picture(int width, int height) {
    stage::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The casts keep the low eight bits, so the colour patterns wrap round in larger
            // pictures. Alpha takes five levels: at x = 1, y = 0 it is 7 % 5 = 2, then 2 * 255 / 4
            // = 127; the other levels are 0, 63, 191 and 255.
            image.set_pixel(
                x, y,
                {static_cast<std::uint8_t>(x * 37 + y * 11), static_cast<std::uint8_t>(y * 53 + x),
                 static_cast<std::uint8_t>(x * y),
                 static_cast<std::uint8_t>((x * 7 + y * 29) % 5 * 255 / 4)});
        }
    }
    return image;
}

class VectorPixelsTest : public testing::Test {
  protected:
    // The switch outlives a test, and the tests here finish with it off. Googletest runs TearDown
    // after a failed ASSERT too, so the setting is put back either way.
    void TearDown() override { stage::set_vector_pixels(true); }
};

TEST_F(VectorPixelsTest, BothWaysDrawTheSamePixelsOfTheGamesScreens) {
    test_support::GameHarness game;
    for (const Moment& moment : kMoments) {
        game.wait(moment.seconds);
        stage::set_vector_pixels(true);
        // No game time passes between the two screenshots, so both show the same moment and a
        // difference can be put down to the way of mixing.
        const stage::Image vector = game.screenshot();
        stage::set_vector_pixels(false);
        const stage::Image scalar = game.screenshot();
        ASSERT_EQ(vector.width(), scalar.width()) << moment.screen;
        ASSERT_EQ(vector.height(), scalar.height()) << moment.screen;
        std::size_t differing = 0;
        // The loop indexes both pictures by the length of one, which is why the sizes are checked
        // first with ASSERT. Counting gives one message per screen instead of one per byte.
        for (std::size_t i = 0; i < vector.data().size(); ++i)
            differing += vector.data()[i] != scalar.data()[i];
        EXPECT_EQ(differing, 0u) << moment.screen << ": bytes that differ";
        // A blank screen would pass for nothing.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < vector.height(); y += 16) {
            for (int x = 0; x < vector.width(); x += 16) {
                const stage::Color4B c = vector.pixel(x, y);
                // Each sampled pixel is packed into one number for the set. Alpha is cast first
                // because 128 or more shifted up by 24 does not fit a signed int.
                colours.insert(c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
            }
        }
        EXPECT_GT(colours.size(), 20u) << moment.screen;
    }
}

}  // namespace

TEST_F(VectorPixelsTest, BothWaysFilterScaledAndTurnedPicturesAlike) {
    const auto backdrop = stage::Texture::from_image(varied_picture(300, 300));
    for (const FilteredCase& c : kFilteredCases) {
        auto root = stage::Node::create();
        root->add_child(stage::Sprite::create_with_texture(backdrop))->set_position(150, 150);
        // Making a std::string compares the characters; two plain char pointers would be compared
        // by address. This case gets a picture a single row high, so there is no second row to
        // filter with.
        const bool one_high = c.name == std::string("one_high");
        auto sprite = stage::Sprite::create_with_texture(
            stage::Texture::from_image(one_high ? varied_picture(31, 1) : varied_picture(41, 29)));
        // The fractions keep the sprite off whole pixels, so even the cases without rotation
        // sample between texels.
        sprite->set_position(151.3f, 148.6f);
        sprite->set_scale(c.scale_x, c.scale_y);
        sprite->set_rotation(c.rotation);
        sprite->set_blend_mode(c.blend);
        sprite->set_color(c.color);
        sprite->set_opacity(c.opacity);
        sprite->set_flipped_x(c.flip_x);
        root->add_child(std::move(sprite));
        // The switch is set before the renderer is made, and each pass gets a fresh renderer, so
        // nothing drawn by the first pass can reach the second. Both draw the same tree.
        const auto draw = [&](bool vector) {
            stage::set_vector_pixels(vector);
            auto renderer = stage::Renderer::create_offscreen(300, 300);
            renderer->begin({10, 20, 30, 255});
            renderer->draw_tree(*root);
            return renderer->read_pixels();
        };
        const stage::Image vector = draw(true), scalar = draw(false);
        std::size_t differing = 0;
        for (std::size_t i = 0; i < vector.data().size(); ++i)
            differing += vector.data()[i] != scalar.data()[i];
        EXPECT_EQ(differing, 0u) << c.name << ": bytes that differ";
    }
}
