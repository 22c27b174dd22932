/*
 * Draws small node trees into off-screen images and compares pixels and painted bounds with values
 * worked out by hand or taken from the node's own world transform. A test builds its tree, usually
 * under root_, and render() takes it through begin, draw_tree, end and read_pixels on a new
 * renderer. Node positions have y pointing up while image rows run down, and at() converts between
 * them. The clear default background lets opaque_bounds() find exactly what was drawn. Two tables
 * feed the parameterised tests for transforms and blending.
 */
#include "stage/render/renderer.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include "stage/assets/texture.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/node.h"
#include "stage/scene/sprite.h"
#include "tests/render/render_helpers.h"
#include "tests/support/asset_folder.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;
using stage::Image;
using stage::Rect;
using stage::Size;
using stage::Vec2;
using test_render::at;

// Channels are only 0 or 255, so a lost or swapped channel is off by 255, far beyond the colour
// tolerance of 2.
constexpr Color4B red{255, 0, 0, 255};
constexpr Color4B green{0, 255, 0, 255};
constexpr Color4B blue{0, 0, 255, 255};
constexpr Color4B yellow{255, 255, 0, 255};
constexpr Color4B white{255, 255, 255, 255};
constexpr Color4B black{0, 0, 0, 255};
constexpr Color4B clear{0, 0, 0, 0};

// The sides differ, so a quarter turn changes the bounds, and both are even, so the colours meet
// exactly at x 20 and y 10.
constexpr int quad_w = 40, quad_h = 20;

// A 40 x 20 picture in four colours: red top left, green top right, blue bottom left,
// yellow bottom right, so that any mirror or turn shows.
std::shared_ptr<stage::Texture> quadrant_texture() {
    Image image(quad_w, quad_h);
    for (int y = 0; y < quad_h; ++y) {
        for (int x = 0; x < quad_w; ++x) {
            // Image row 0 is the top one, so small y means top here, the reverse of the node space
            // used for sampling.
            const bool left = x < quad_w / 2, top = y < quad_h / 2;
            image.set_pixel(x, y, top ? (left ? red : green) : (left ? blue : yellow));
        }
    }
    return stage::Texture::from_image(image);
}

std::shared_ptr<stage::Texture> solid_texture(int w, int h, Color4B color) {
    return stage::Texture::from_image(test_assets::solid_image(w, h, color));
}

class RendererTest : public test_support::StageTest {
  protected:
    // Each call makes its own renderer, so a test that renders twice carries nothing over from the
    // first picture. Design points and pixels match 1:1, so content must lie within w by h to be
    // seen. The pixels are read after end(), when the frame is complete.
    Image render(const stage::Node& root, Color4B background = clear, int w = 200, int h = 200) {
        auto renderer = stage::Renderer::create_offscreen(w, h);
        EXPECT_TRUE(renderer);
        renderer->begin(background);
        renderer->draw_tree(root);
        renderer->end();
        return renderer->read_pixels();
    }

    std::unique_ptr<stage::Node> root_ = stage::Node::create();
};

// One row of the transform table. The name also becomes part of the test's name, so it must be
// unique and use only letters, digits and underscores.
struct TransformCase {
    const char* name;
    Vec2 position;  // in the parent's space; the parent stands at (100, 100)
    Vec2 anchor;
    float scale_x, scale_y, rotation;
    float parent_scale_x, parent_scale_y, parent_rotation;
    // Unlike a negative scale, which mirrors the node about its anchor, a flip turns the picture
    // inside its own rectangle and leaves the bounds where they are.
    bool flip_x, flip_y;
};

// Axis-aligned copies, mirrored copies, turned copies and skewed geometry.
constexpr TransformCase transform_cases[] = {
    {"plain", {0, 0}, {0.5f, 0.5f}, 1, 1, 0, 1, 1, 0, false, false},
    {"anchor_bottom_left", {0, 0}, {0, 0}, 1, 1, 0, 1, 1, 0, false, false},
    {"anchor_top_right", {0, 0}, {1, 1}, 1, 1, 0, 1, 1, 0, false, false},
    {"scaled", {0, 0}, {0.5f, 0.5f}, 2, 3, 0, 1, 1, 0, false, false},
    {"mirrored_by_scale", {0, 0}, {0.5f, 0.5f}, -1, 1, 0, 1, 1, 0, false, false},
    {"upside_down_by_scale", {0, 0}, {0.5f, 0.5f}, 1.5f, -2, 0, 1, 1, 0, false, false},
    {"flipped_x", {0, 0}, {0.5f, 0.5f}, 1, 1, 0, 1, 1, 0, true, false},
    {"flipped_y", {0, 0}, {0.5f, 0.5f}, 1, 1, 0, 1, 1, 0, false, true},
    {"quarter_turn", {0, 0}, {0.5f, 0.5f}, 1, 1, 90, 1, 1, 0, false, false},
    {"half_turn", {0, 0}, {0.5f, 0.5f}, 1, 1, 180, 1, 1, 0, false, false},
    {"turned_30", {0, 0}, {0.5f, 0.5f}, 2, 2, 30, 1, 1, 0, false, false},
    {"turned_and_mirrored", {0, 0}, {0.2f, 0.7f}, 2, -2, 60, 1, 1, 0, true, false},
    {"skewed", {0, 0}, {0.5f, 0.5f}, 1, 1, 45, 2, 1, 0, false, false},
    {"skewed_and_flipped", {0, 0}, {0.5f, 0.5f}, 1.5f, 1, 30, 2, 1, 0, true, true},
    {"turned_parent", {0, 20}, {0.5f, 0.5f}, 1, -1, 0, 1, 1, 90, false, false},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace as the
// struct; without it a failure would print raw bytes.
void PrintTo(const TransformCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteTransformTest : public RendererTest,
                            public ::testing::WithParamInterface<TransformCase> {};

// Where the picture lands and which way round it is must follow the node's transform.
TEST_P(SpriteTransformTest, PictureFollowsTheWorldTransform) {
    const TransformCase& c = GetParam();
    stage::Node* parent = root_->add_child(stage::Node::create());
    // The middle of the 200 x 200 image. The farthest corner in the table lies about 70 from here
    // (turned_and_mirrored: offsets 64 and 28), so no case is cut off by the border.
    parent->set_position(100, 100);
    parent->set_scale(c.parent_scale_x, c.parent_scale_y);
    parent->set_rotation(c.parent_rotation);
    stage::Sprite* sprite =
        parent->add_child(stage::Sprite::create_with_texture(quadrant_texture()));
    sprite->set_position(c.position);
    sprite->set_anchor_point(c.anchor);
    sprite->set_scale(c.scale_x, c.scale_y);
    sprite->set_rotation(c.rotation);
    sprite->set_flipped_x(c.flip_x);
    sprite->set_flipped_y(c.flip_y);

    const Image image = render(*root_);
    // The expected place comes from the node's own matrix, so this checks that drawing agrees with
    // it, not that the matrix turns the right way; QuarterTurnIsClockwise pins the direction.
    const stage::Affine world = sprite->node_to_world();
    // Sharp corners of skewed triangles may lose a pixel or two.
    test_render::expect_rect_near(test_render::opaque_bounds(image),
                                  world.apply(Rect(0, 0, quad_w, quad_h)), 2.5f);
    struct Sample {
        Vec2 local;
        bool left, top;
    };
    // The centres of the four quadrants in the sprite's own space, where y points up: (10, 15) is
    // top left. Each is at least 5 units from a colour border, so blurred or slanted edges do not
    // reach it.
    constexpr Sample samples[] = {{{10, 15}, true, true},
                                  {{30, 15}, false, true},
                                  {{10, 5}, true, false},
                                  {{30, 5}, false, false}};
    for (const Sample& s : samples) {
        // A flip swaps which colour a local point shows. With flip_x, the sample (10, 15) has left
        // = (true != true) = false and top = true, so green is expected instead of red.
        const bool left = s.left != c.flip_x, top = s.top != c.flip_y;
        const Color4B expected = top ? (left ? red : green) : (left ? blue : yellow);
        SCOPED_TRACE(std::to_string(s.local.x) + ", " + std::to_string(s.local.y));
        EXPECT_COLOR_NEAR(at(image, world.apply(s.local)), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Transforms, SpriteTransformTest, ::testing::ValuesIn(transform_cases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RendererTest, AnchorPlacesThePictureAroundThePosition) {
    stage::Sprite* sprite =
        root_->add_child(stage::Sprite::create_with_texture(quadrant_texture()));
    sprite->set_position(50, 40);
    // With the anchor in the middle, the 40 x 20 picture at (50, 40) starts at 50 - 20 = 30 and 40
    // - 10 = 30. Whole numbers fall on pixel borders, hence a tolerance of 0.
    test_render::expect_rect_near(test_render::opaque_bounds(render(*root_)), {30, 30, 40, 20}, 0);
    sprite->set_anchor_point({0, 0});
    test_render::expect_rect_near(test_render::opaque_bounds(render(*root_)), {50, 40, 40, 20}, 0);
}

TEST_F(RendererTest, QuarterTurnIsClockwise) {
    stage::Sprite* sprite =
        root_->add_child(stage::Sprite::create_with_texture(quadrant_texture()));
    sprite->set_position(100, 100);
    sprite->set_rotation(90);
    const Image image = render(*root_);
    // The 40 x 20 picture becomes 20 x 40 around (100, 100), so it starts at 90 and 80.
    test_render::expect_rect_near(test_render::opaque_bounds(image), {90, 80, 20, 40}, 0);
    // Clockwise takes an offset (x, y) to (y, -x): the centre of red, at (-10, 5), moves to (5,
    // 10) and so lands at (105, 110). A turn the other way would show yellow here.
    EXPECT_COLOR_NEAR(at(image, {105, 110}), red);
    EXPECT_COLOR_NEAR(at(image, {105, 90}), green);
    EXPECT_COLOR_NEAR(at(image, {95, 110}), blue);
    EXPECT_COLOR_NEAR(at(image, {95, 90}), yellow);
}

struct BlendCase {
    const char* name;
    Color4B background;
    Color4B picture;
    Color4B tint;
    stage::BlendMode blend;
    std::uint8_t opacity;
    Color4B expected;
};

// Expected values follow from the blend formulas. Half opacity over black gives 255 * 128 / 255 =
// 128 with alpha back at 255. Additive at half opacity gives 100 + 100 * 128 / 255 = 150 for red,
// while 200 + 100 stops at 255. The none mode replaces the background's alpha too. The tolerance
// of 2 absorbs rounding.
constexpr BlendCase blend_cases[] = {
    {"normal_opaque", {100, 100, 100, 255}, red, white, stage::BlendMode::normal, 255, red},
    {"normal_half_opacity",
     black,
     white,
     white,
     stage::BlendMode::normal,
     128,
     {128, 128, 128, 255}},
    {"normal_half_alpha_picture",
     black,
     {255, 255, 255, 128},
     white,
     stage::BlendMode::normal,
     255,
     {128, 128, 128, 255}},
    {"tinted", black, white, {255, 0, 0, 255}, stage::BlendMode::normal, 255, red},
    {"additive",
     {100, 100, 100, 255},
     {100, 50, 0, 255},
     white,
     stage::BlendMode::additive,
     255,
     {200, 150, 100, 255}},
    {"additive_half_opacity",
     {100, 100, 100, 255},
     {100, 50, 0, 255},
     white,
     stage::BlendMode::additive,
     128,
     {150, 125, 100, 255}},
    {"additive_saturates",
     {200, 200, 200, 255},
     {100, 100, 100, 255},
     white,
     stage::BlendMode::additive,
     255,
     {255, 255, 255, 255}},
    {"none_replaces",
     {100, 100, 100, 255},
     {10, 20, 30, 128},
     white,
     stage::BlendMode::none,
     255,
     {10, 20, 30, 128}},
};

void PrintTo(const BlendCase& c, std::ostream* os) {
    *os << c.name;
}

class SpriteBlendTest : public RendererTest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(SpriteBlendTest, MixesWithTheBackground) {
    const BlendCase& c = GetParam();
    stage::Sprite* sprite =
        root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, c.picture)));
    sprite->set_position(50, 50);
    // The tint passes on colour only; transparency comes from the picture's alpha and the opacity.
    sprite->set_color({c.tint.r, c.tint.g, c.tint.b});
    sprite->set_blend_mode(c.blend);
    sprite->set_opacity(c.opacity);
    const Image image = render(*root_, c.background);
    EXPECT_COLOR_NEAR(at(image, {50.5f, 50.5f}), c.expected);
    // The sprite covers 40 to 60 on both axes, so this point lies outside it and must keep the
    // background, even when blending is off.
    EXPECT_COLOR_NEAR(at(image, {10.5f, 10.5f}), c.background);
}

INSTANTIATE_TEST_SUITE_P(Blending, SpriteBlendTest, ::testing::ValuesIn(blend_cases),
                         [](const auto& info) { return std::string(info.param.name); });

// A scaled picture is filtered as GL filters it: between a solid red texel and a clear green
// one it fades from red, premultiplied, so the clear texel's colour never shows; its first
// and last pixels are its edge texels (clamped, nothing past the edge mixed in), and an
// unscaled one is its texels exactly.
TEST_F(RendererTest, AScaledPictureFadesBetweenItsTexelsWithoutTheColourOfClearOnes) {
    Image image(2, 1);
    image.set_pixel(0, 0, red);
    image.set_pixel(1, 0, {0, 255, 0, 0});
    auto root = stage::Node::create();
    stage::Sprite* sprite =
        root->add_child(stage::Sprite::create_with_texture(stage::Texture::from_image(image)));
    sprite->set_anchor_point({0, 0});
    sprite->set_position(10, 10);
    // Each texel is now 8 pixels wide: the picture covers x 10 to 25, with texel centres at 14 and
    // 22.
    sprite->set_scale(8);
    const Image drawn = render(*root, black);
    const auto pixel = [](const Image& image, int x) { return at(image, {x + 0.5f, 10.5f}); };
    // Starts above any channel value, so the first pixel passes; after that red may only stay
    // level or fall.
    int last_red = 256;
    for (int x = 10; x < 26; ++x) {
        const Color4B p = pixel(drawn, x);
        EXPECT_EQ(p.g, 0) << "x " << x;
        EXPECT_LE(p.r, last_red) << "x " << x;
        last_red = p.r;
    }
    // Compared as text to demand exact equality and still print readable colours. Pixels 10 and 25
    // lie outside the two texel centres, so clamping leaves pure red at one end and only the black
    // background at the other.
    EXPECT_EQ(test_render::describe(pixel(drawn, 10)), test_render::describe(red));
    EXPECT_EQ(test_render::describe(pixel(drawn, 25)), test_render::describe(black));
    // The centre of pixel 18 is 18.5, so red's weight is (22 - 18.5) / 8 = 0.4375, which gives
    // about 112 over black.
    EXPECT_GT(pixel(drawn, 18).r, 100) << "half way between the texels' centres";
    EXPECT_LT(pixel(drawn, 18).r, 150) << "half way between the texels' centres";
    sprite->set_scale(1);
    EXPECT_EQ(test_render::describe(pixel(render(*root, black), 10)), test_render::describe(red));
    EXPECT_EQ(test_render::describe(pixel(render(*root, black), 11)), test_render::describe(black));
}

// Red and green share x 50 to 60, and red wins there although it was added first, since its order
// is higher. Blue and yellow have equal order and share x 150 to 160, where the later yellow wins.
TEST_F(RendererTest, HigherZOrderIsDrawnOnTopAndTiesKeepInsertionOrder) {
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, red)), 1)
        ->set_position(50, 50);
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, green)), 0)
        ->set_position(60, 50);
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, blue)), 1)
        ->set_position(150, 50);
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, yellow)), 1)
        ->set_position(160, 50);
    const Image image = render(*root_);
    EXPECT_COLOR_NEAR(at(image, {55.5f, 50.5f}), red);
    EXPECT_COLOR_NEAR(at(image, {155.5f, 50.5f}), yellow);
}

TEST_F(RendererTest, NegativeZOrderIsDrawnBehindTheParent) {
    stage::Sprite* parent =
        root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, red)));
    parent->set_position(50, 50);
    // Child positions count from the parent's bottom left corner, here (40, 40). Green is
    // therefore centred on that corner, half hidden by the parent, and blue is centred at (60,
    // 50).
    parent->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, green)), -1)
        ->set_position(0, 0);
    parent->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, blue)), 0)
        ->set_position(20, 10);
    const Image image = render(*root_);
    EXPECT_COLOR_NEAR(at(image, {45.5f, 45.5f}), red);    // over the green child
    EXPECT_COLOR_NEAR(at(image, {35.5f, 35.5f}), green);  // the green child outside the parent
    EXPECT_COLOR_NEAR(at(image, {55.5f, 50.5f}), blue);   // under the blue child
}

TEST_F(RendererTest, InvisibleNodesAndTheirChildrenAreNotDrawn) {
    stage::Sprite* hidden =
        root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, red)));
    hidden->set_position(50, 50);
    // Lands at (80, 50), clear of the parent's own square, so its sample shows whether the child
    // itself was skipped.
    hidden->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, green)))
        ->set_position(40, 10);
    hidden->set_visible(false);
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, blue)))
        ->set_position(150, 50);
    const Image image = render(*root_);
    EXPECT_COLOR_NEAR(at(image, {50.5f, 50.5f}), clear);
    EXPECT_COLOR_NEAR(at(image, {80.5f, 50.5f}), clear);
    EXPECT_COLOR_NEAR(at(image, {150.5f, 50.5f}), blue);
}

TEST_F(RendererTest, SpriteWithoutPictureDrawsNothing) {
    stage::Sprite* sprite = root_->add_child(stage::Sprite::create_with_texture(nullptr));
    sprite->set_position(100, 100);
    EXPECT_EQ(sprite->content_size(), Size());
    EXPECT_EQ(test_render::opaque_bounds(render(*root_)).size, Size());
}

TEST_F(RendererTest, ColorLayerFillsItsRectangleWithItsColourAndAlpha) {
    stage::ColorLayer* layer =
        root_->add_child(stage::ColorLayer::create({10, 20, 30, 128}, 50, 40));
    layer->set_position(20, 30);
    const Image image = render(*root_);
    test_render::expect_rect_near(test_render::opaque_bounds(image), {20, 30, 50, 40}, 0);
    // Over a clear background the colour is scaled by its alpha: 10 * 128 / 255 is about 5. The
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_COLOR_NEAR(at(image, {40.5f, 50.5f}), (Color4B{5, 10, 15, 128}));
    EXPECT_EQ(stage::ColorLayer::create({0, 0, 0, 255})->content_size(), Size(768, 1024));
}

TEST_F(RendererTest, TurnedColorLayerIsFilledAsGeometry) {
    stage::ColorLayer* layer =
        root_->add_child(stage::ColorLayer::create({255, 0, 0, 255}, 40, 40));
    layer->set_position(80, 80);
    layer->set_rotation(45);
    const Image image = render(*root_);
    // Slanted edges do not fall on pixel borders, so the default tolerance of 1.5 replaces the 0
    // used for the upright layer.
    test_render::expect_rect_near(test_render::opaque_bounds(image),
                                  layer->node_to_world().apply(Rect(0, 0, 40, 40)));
    EXPECT_COLOR_NEAR(at(image, {100.5f, 100.5f}), red);
}

// The photo capture: a whole 768 x 1024 tree into an image, transparent where nothing is,
// rows from the top of the design space down.
TEST_F(RendererTest, OffscreenCaptureNeedsNoDisplay) {
    root_->add_child(stage::Sprite::create_with_texture(solid_texture(20, 20, red)))
        ->set_position(100, 1000);
    const Image image = render(*root_, clear, 768, 1024);
    ASSERT_EQ(image.width(), 768);
    ASSERT_EQ(image.height(), 1024);
    // The sprite spans y 990 to 1010, which is rows 14 to 33 from the top. An image stored upside
    // down would show red near row 1000 instead, which the next check rules out.
    EXPECT_COLOR_NEAR(image.pixel(100, 24), red);
    EXPECT_COLOR_NEAR(image.pixel(100, 1000), clear);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
}

// Pictures are cached by identity, so a new picture never shows an old one's pixels.
TEST_F(RendererTest, NewTextureIsNotConfusedWithAnOldOne) {
    // One renderer serves all three rounds so that its cache survives, while each node and texture
    // is freed at the end of its round. A later texture may then get the same address, so an
    // address alone would not tell them apart.
    auto renderer = stage::Renderer::create_offscreen(50, 50);
    for (const Color4B color : {red, green, blue}) {
        auto node = stage::Sprite::create_with_texture(solid_texture(10, 10, color));
        node->set_position(25, 25);
        renderer->begin(clear);
        renderer->draw_tree(*node);
        renderer->end();
        EXPECT_COLOR_NEAR(at(renderer->read_pixels(), {25.5f, 25.5f}), color);
    }
}

TEST_F(RendererTest, ClearsToTheGivenColour) {
    auto renderer = stage::Renderer::create_offscreen(4, 3);
    renderer->begin({1, 2, 3, 4});
    renderer->end();
    const Image image = renderer->read_pixels();
    // The last column of the last row, so the clear must reach the far corner. Colour is kept as
    // given: scaled by the alpha of 4, blue would come back as 0 instead of 3, outside the
    // tolerance.
    EXPECT_COLOR_NEAR(image.pixel(3, 2), (Color4B{1, 2, 3, 4}));
}

}  // namespace
