/*
 * Measures and draws text with a real font, then covers the cases that yield no size: an absent
 * font and an empty string. The fixture copies the system font into the asset folder before each
 * test, so labels find it under the game's name, and closes the loaded fonts afterwards. Sizes are
 * compared as ranges and ratios, which avoids tying the tests to exact glyph measurements.
 */
#include "stage/scene/label.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "stage/assets/font_cache.h"
#include "stage/render/renderer.h"
#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

// A font the system packages install (fonts-dejavu-core), stored under the game's name.
constexpr const char* system_font = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* font_name = "fonts/Marker Felt.ttf";

class LabelTest : public test_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        std::ifstream font(system_font, std::ios::binary);
        // A fatal failure in SetUp keeps the test body from running, so a missing package shows up
        // as this message and not as odd label sizes.
        ASSERT_TRUE(font) << system_font << " is missing (package fonts-dejavu-core)";
        std::ostringstream bytes;
        bytes << font.rdbuf();
        folder_.write(font_name, bytes.str());
    }
    void TearDown() override {
        // Runs before the base class is torn down and before folder_, which held the font file, is
        // destroyed.
        stage::close_fonts();
        StageTest::TearDown();
    }

    test_assets::AssetFolder folder_;
    test_assets::LogCapture log_;
};

TEST_F(LabelTest, ContentSizeIsTheTextsSize) {
    auto label = stage::Label::create("Hello", font_name, 40);
    const stage::Size short_size = label->content_size();
    EXPECT_GT(short_size.width, 40);
    EXPECT_GE(short_size.height, 40);
    EXPECT_LT(short_size.height, 80);
    label->set_text("Hello, hello");
    // Twelve characters against five must more than double the width, while the height follows
    // from the font size and stays equal.
    EXPECT_GT(label->content_size().width, short_size.width * 2);
    EXPECT_EQ(label->content_size().height, short_size.height);
    // Doubling the font size should about double the height; 1.8 leaves room for rounding.
    EXPECT_GT(stage::Label::create("Hello", font_name, 80)->content_size().height,
              short_size.height * 1.8f);
}

TEST_F(LabelTest, DrawsItsTextInItsColourAndOpacity) {
    auto root = stage::Node::create();
    stage::Label* label = root->add_child(stage::Label::create("MMMM", font_name, 60));
    label->set_position(100, 50);
    label->set_color({255, 0, 0});
    label->set_opacity(128);
    auto renderer = stage::Renderer::create_offscreen(200, 100);
    renderer->begin({0, 0, 0, 0});
    renderer->draw_tree(*root);
    const stage::Image image = renderer->read_pixels();
    // Full ink at opacity 128 has an alpha near 128, so a threshold of 120 keeps solid strokes and
    // drops their faint, smoothed edges.
    const stage::Rect inked =
        test_render::painted_bounds(image, [](stage::Color4B c) { return c.a >= 120; });
    EXPECT_TRUE(label->bounding_box().contains_point(inked.origin));
    EXPECT_GT(inked.size.width, label->content_size().width / 2);
    // Matches pixels that are too opaque or contain green or blue. None may exist, so the bounds
    // found for them must be empty.
    const auto off_colour = [](stage::Color4B c) { return c.a > 130 || c.g > 0 || c.b > 0; };
    EXPECT_EQ(test_render::painted_bounds(image, off_colour).size, stage::Size());
}

TEST_F(LabelTest, MissingFontGivesAnEmptyLabelLoggedOnce) {
    auto first = stage::Label::create("Play", "fonts/missing.ttf", 30);
    auto second = stage::Label::create("Play", "fonts/missing.ttf", 30);
    EXPECT_EQ(first->content_size(), stage::Size());
    EXPECT_EQ(second->content_size(), stage::Size());
    EXPECT_EQ(log_.count("fonts/missing.ttf"), 1);
}

TEST_F(LabelTest, EmptyTextHasNoSize) {
    auto label = stage::Label::create("", font_name, 30);
    EXPECT_EQ(label->content_size(), stage::Size());
    label->set_text("a");
    EXPECT_GT(label->content_size().width, 0);
}

}  // namespace
