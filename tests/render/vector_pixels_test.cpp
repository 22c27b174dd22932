// The software canvas mixes four pixels at a time where the CPU has SSE2 and one at a time
// elsewhere (ARM): the same screens must come out the same either way.
#include <gtest/gtest.h>

#include <cstddef>
#include <set>

#include "stage/render/software_canvas.h"
#include "tests/support/game_harness.h"

namespace {

struct Moment {
    const char* screen;
    double seconds;  // since the last moment
};

constexpr Moment kMoments[] = {{"loading", 1.5}, {"home", 10.5}};

class VectorPixelsTest : public testing::Test {
  protected:
    void TearDown() override { stage::set_vector_pixels(true); }
};

TEST_F(VectorPixelsTest, BothWaysDrawTheSamePixelsOfTheGamesScreens) {
    test_support::GameHarness game;
    for (const Moment& moment : kMoments) {
        game.wait(moment.seconds);
        stage::set_vector_pixels(true);
        const stage::Image vector = game.screenshot();
        stage::set_vector_pixels(false);
        const stage::Image scalar = game.screenshot();
        ASSERT_EQ(vector.width(), scalar.width()) << moment.screen;
        ASSERT_EQ(vector.height(), scalar.height()) << moment.screen;
        std::size_t differing = 0;
        for (std::size_t i = 0; i < vector.data().size(); ++i)
            differing += vector.data()[i] != scalar.data()[i];
        EXPECT_EQ(differing, 0u) << moment.screen << ": bytes that differ";
        // A blank screen would pass for nothing.
        std::set<std::uint32_t> colours;
        for (int y = 0; y < vector.height(); y += 16) {
            for (int x = 0; x < vector.width(); x += 16) {
                const stage::Color4B c = vector.pixel(x, y);
                colours.insert(c.r | c.g << 8 | c.b << 16 | static_cast<std::uint32_t>(c.a) << 24);
            }
        }
        EXPECT_GT(colours.size(), 20u) << moment.screen;
    }
}

}  // namespace
