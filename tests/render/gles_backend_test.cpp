#include "stage/render/gles_backend.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/scenes.h"
#include "stage/assets/texture.h"
#include "stage/render/renderer.h"
#include "stage/run/stage.h"
#include "stage/scene/color_layer.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/scene.h"
#include "stage/scene/sprite.h"
#include "tests/support/asset_folder.h"
#include "tests/support/egl_context.h"
#include "tests/support/game_harness.h"
#include "tests/support/hub_support.h"
#include "tests/support/stage_fixture.h"

namespace {

using stage::Color4B;
using stage::Image;
using stage::Renderer;

// Scene positions count y upwards from the bottom and image rows count downwards from the top, so
// y 500 is found at row kHeight - 500.
constexpr int kWidth = 768, kHeight = 1024;

// The two backends agree when no channel of any pixel differs by more than kChannelTolerance
// (the rounding of GL's filter and blend against the canvas's), except on at most kStrayShare
// of the pixels (24 of a screen): where a pixel centre falls exactly on the edge of a turned
// picture, float and fixed-point arithmetic may cover it or not.
constexpr int kChannelTolerance = 3;
constexpr double kStrayShare = 0.00003;

struct Agreement {
    int strays = 0;  // pixels beyond the tolerance
    int worst = 0;   // the largest channel difference seen
    double share() const { return static_cast<double>(strays) / (kWidth * kHeight); }
};

// Walks the bytes of the first image and reads the second at the same offsets, so both must have
// the same size. A pixel is four bytes.
Agreement compare(const Image& a, const Image& b) {
    Agreement result;
    for (size_t i = 0; i < a.data().size(); i += 4) {
        int pixel_worst = 0;
        for (size_t k = 0; k < 4; ++k)
            pixel_worst = std::max(pixel_worst, std::abs(a.data()[i + k] - b.data()[i + k]));
        // The worst difference is kept even when it is within the tolerance, so tests that want
        // identical pixels can check it for 0.
        result.worst = std::max(result.worst, pixel_worst);
        // A pixel counts once, however many of its channels are off.
        result.strays += pixel_worst > kChannelTolerance;
    }
    return result;
}

// A scene drawn by one backend into a 768 x 1024 image; both filter scaled and turned pictures
// linearly.
Image draw_with(Renderer::Kind kind, const stage::Node& root) {
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, kind);
    EXPECT_EQ(renderer->kind(), kind);
    renderer->begin({20, 30, 40, 255});
    renderer->draw_tree(root);
    renderer->end();
    return renderer->read_pixels();
}

// Both drawings are made from the same unchanged tree, so moving particles stand in the same
// places. The size is checked first because compare() relies on it.
void expect_backends_agree(const stage::Node& root) {
    const Image software = draw_with(Renderer::Kind::software, root);
    const Image gl = draw_with(Renderer::Kind::gles2, root);
    ASSERT_EQ(gl.width(), kWidth);
    ASSERT_EQ(gl.height(), kHeight);
    const Agreement agreement = compare(software, gl);
    EXPECT_LE(agreement.share(), kStrayShare)
        << agreement.strays << " pixels differ by more than " << kChannelTolerance << " (worst "
        << agreement.worst << ")";
}

// Every texel of its own colour and alpha, so that a texel picked wrongly shows.
Image pattern_image(int width, int height, std::uint8_t alpha) {
    Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Every third diagonal is opaque and the others take the given alpha: (1, 2) gets 255,
            // (1, 0) gets alpha. One picture thus tests both solid and half-clear texels.
            const auto a = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 255 : alpha);
            // Red grows with x and green with y; in a picture 64 wide, x = 32 gives red 127. Blue
            // jumps by 7 or 13 between neighbours, so picking the next texel shows even where the
            // other two barely change.
            image.set_pixel(x, y,
                            {static_cast<std::uint8_t>(x * 255 / width),
                             static_cast<std::uint8_t>(y * 255 / height),
                             static_cast<std::uint8_t>((x * 7 + y * 13) % 256), a});
        }
    }
    return image;
}

// Makes a new texture on each call, so two calls with equal arguments count as two uploads. To
// share one, keep the pointer.
std::shared_ptr<stage::Texture> pattern_texture(int width, int height, std::uint8_t alpha) {
    return stage::Texture::from_image(pattern_image(width, height, alpha));
}

// At 120 particles a second, the limit of 60 would be reached after half a second, well before the
// first ones end their life of 2.
stage::ParticleDescription sparkles(std::shared_ptr<stage::Texture> texture) {
    stage::ParticleDescription d;
    d.max_particles = 60;
    d.emission_rate = 120;
    d.life = 2;
    d.angle = 90, d.angle_var = 180;
    d.speed = 120, d.speed_var = 40;
    d.start_size = 40, d.start_size_var = 20;
    d.start_spin = 0, d.start_spin_var = 180;
    d.start_color = {1, 0.8f, 0.4f, 0.9f};
    d.end_color = {0.4f, 0.6f, 1, 0.2f};
    d.blend = stage::BlendMode::additive;
    d.texture = std::move(texture);
    return d;
}

class GlesBackendTest : public test_support::StageTest {
  protected:
    void SetUp() override {
        StageTest::SetUp();
        context_.emplace(kWidth, kHeight);
        ASSERT_TRUE(context_->ok()) << context_->failure();
        ASSERT_TRUE(stage::gl_context_current());
    }
    void TearDown() override {
        // The context goes before the stage is taken down. The nodes under root_ are freed with
        // the fixture, so their textures outlive the context.
        context_.reset();
        StageTest::TearDown();
    }

    // A new context in place of the old one, as Android makes after a pause.
    void lose_context() {
        context_.reset();
        context_.emplace(kWidth, kHeight);
        ASSERT_TRUE(context_->ok()) << context_->failure();
    }

    // As the host reports a new context: it may come at the address of the one it replaced.
    static void report_context_lost() {
        Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2)
            ->backend()
            .context_lost();
    }

    stage::Sprite* add_sprite(std::shared_ptr<stage::Texture> texture, stage::Vec2 at) {
        // The root owns the sprite; the returned pointer is borrowed, for further settings.
        stage::Sprite* sprite = root_->add_child(stage::Sprite::create_with_texture(texture));
        sprite->set_position(at);
        return sprite;
    }

    // Turned, scaled, mirrored, faded, tinted and additive pictures over a half-clear fill.
    void build_mixed_scene() {
        root_->add_child(stage::ColorLayer::create({90, 40, 120, 200}, 768, 1024));
        // Five sprites share this texture, so it takes one upload. With the glow, the stripes, the
        // veil and the particles, the scene needs five.
        const auto picture = pattern_texture(64, 48, 140);
        add_sprite(picture, {150, 850});
        add_sprite(picture, {400, 800})->set_rotation(30);
        stage::Sprite* scaled = add_sprite(picture, {600, 700});
        scaled->set_scale(2.5f, 1.5f);
        scaled->set_rotation(-70);
        stage::Sprite* faded = add_sprite(picture, {200, 500});
        faded->set_opacity(128);
        faded->set_color({255, 128, 0});
        faded->set_flipped_x(true);
        faded->set_scale(3);
        // Placed 30 across and 20 up from the faded sprite, so that additive light falls on pixels
        // that are already blended.
        stage::Sprite* glow = add_sprite(pattern_texture(40, 40, 90), {230, 520});
        glow->set_blend_mode(stage::BlendMode::additive);
        glow->set_scale(4);
        stage::Sprite* copied = add_sprite(picture, {600, 300});
        copied->set_blend_mode(stage::BlendMode::none);
        copied->set_flipped_y(true);
        // Scaled, not turned: clear, solid and half-clear stripes, and a veil of one colour.
        Image stripes(48, 12);
        for (int y = 0; y < 12; ++y) {
            for (int x = 0; x < 48; ++x) {
                // Columns 0 to 4 are clear, 5 to 14 are not, and so on in steps of 15. In the
                // visible part, every third column is half-clear: 6 gets 99 and 7 gets 255.
                const auto alpha = static_cast<std::uint8_t>((x / 5) % 3 == 0 ? 0
                                                             : x % 3          ? 255
                                                                              : 99);
                stripes.set_pixel(x, y, {static_cast<std::uint8_t>(x * 5), 200, 40, alpha});
            }
        }
        // The odd factors stretch 48 columns to about 350 pixels, so texel edges seldom fall on
        // whole pixels and rounding is put to the test.
        add_sprite(stage::Texture::from_image(stripes), {380, 150})->set_scale(7.3f, 3.1f);
        Image veil(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x)
                veil.set_pixel(x, y, {10, 20, 30, 255});
        }
        // Stretches 4 x 4 texels to 360 x 280. All have one colour, so only coverage and blending
        // can differ here, not the choice of texel.
        stage::Sprite* dim = add_sprite(stage::Texture::from_image(veil), {384, 512});
        dim->set_scale(90, 70);
        dim->set_opacity(90);
        auto emitter = stage::ParticleEmitter::create(sparkles(pattern_texture(16, 16, 200)));
        emitter->set_position(384, 300);
        emitter_ = root_->add_child(std::move(emitter));
        // Sixty steps of 1/60 play one second before anything is drawn, so particles of different
        // ages are in the air.
        for (int i = 0; i < 60; ++i)
            emitter_->update(1.0f / 60);
    }

    // Optional, so that it can be made in SetUp and replaced in the middle of a test.
    std::optional<test_support::EglContext> context_;
    std::unique_ptr<stage::Node> root_ = stage::Node::create();
    // Owned by root_, and null until build_mixed_scene() has run.
    stage::ParticleEmitter* emitter_ = nullptr;
};

TEST_F(GlesBackendTest, MixedSceneMatchesTheSoftwareCanvas) {
    build_mixed_scene();
    // Without enough particles, the comparison would say little about how they are drawn.
    ASSERT_GT(emitter_->particle_count(), 20);
    expect_backends_agree(*root_);
}

// An upright picture drawn texel for pixel at a fraction of a pixel lands on the whole pixels
// the canvas copies it to: GL shows its texels, not a mix of neighbours, as the canvas does.
TEST_F(GlesBackendTest, AnUnscaledPictureBetweenPixelsIsACopyOfItsTexelsOnBoth) {
    const auto picture = pattern_texture(64, 48, 255);
    add_sprite(picture, {300.4f, 600.7f});
    const Image gl = draw_with(Renderer::Kind::gles2, *root_);
    EXPECT_EQ(compare(gl, draw_with(Renderer::Kind::software, *root_)).worst, 0);
    root_ = stage::Node::create();
    add_sprite(picture, {300, 601});
    EXPECT_EQ(compare(gl, draw_with(Renderer::Kind::gles2, *root_)).worst, 0)
        << "the same texels on the same pixels as at the whole position";
}

TEST_F(GlesBackendTest, EachEmitterIsOneBatchAndPicturesShareBatches) {
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    auto& gl = static_cast<stage::GlesBackend&>(renderer->backend());
    auto emitter = stage::ParticleEmitter::create(sparkles(pattern_texture(16, 16, 200)));
    for (int i = 0; i < 60; ++i)
        emitter->update(1.0f / 60);
    ASSERT_GT(emitter->particle_count(), 20);
    renderer->begin();
    renderer->draw_tree(*emitter);
    // All the particles go out in one call. The count starts again at begin(), so the 2 below
    // covers the second drawing alone.
    EXPECT_EQ(gl.draw_calls(), 1);

    const auto picture = pattern_texture(8, 8, 255);
    for (int i = 0; i < 5; ++i)
        add_sprite(picture, {100.0f + i * 50, 100});
    // Added last, so the blend mode changes just once: five sprites make one batch and this one
    // the second.
    add_sprite(picture, {50, 50})->set_blend_mode(stage::BlendMode::additive);
    renderer->begin();
    renderer->draw_tree(*root_);
    EXPECT_EQ(gl.draw_calls(), 2);
}

TEST_F(GlesBackendTest, PicturesGoToTheGpuOncePerContextAndComeBackAfterItIsLost) {
    build_mixed_scene();
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    // The counter is shared by all backends and keeps growing from test to test, so only
    // differences are checked.
    const int before = stage::GlesBackend::texture_uploads();
    const auto draw = [&] {
        renderer->begin();
        renderer->draw_tree(*root_);
        renderer->end();
        return renderer->read_pixels();
    };
    const Image first = draw();
    const int per_context = stage::GlesBackend::texture_uploads() - before;
    EXPECT_EQ(per_context, 5);  // the patterns, the stripes, the veil, the particles' picture
    // Ten more frames of the same scene must send nothing.
    for (int frame = 0; frame < 10; ++frame)
        draw();
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, per_context);

    lose_context();
    // The renderer is kept across the loss, so it has to drop what it held in the old context. The
    // same five pictures then go up again, 10 in all.
    renderer->backend().context_lost();
    const Image again = draw();
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, 2 * per_context);
    // The same backend draws both times, so the pixels must be identical and the tolerance does
    // not apply.
    EXPECT_EQ(compare(first, again).worst, 0);
}

// Pictures of files let their copies in memory go once on the GPU, and a switch takes the ones
// the new scene does not show off the GPU too; a context lost after that draws the same
// pixels from pictures decoded again.
TEST_F(GlesBackendTest, ALostContextAfterTheCopiesInMemoryWentDrawsTheSamePixels) {
    test_assets::AssetFolder folder;
    folder.write_png("kept.png", pattern_image(64, 48, 140));
    folder.write_png("dropped.png", pattern_image(30, 30, 90));
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    st().set_renderer(renderer.get());
    const auto scene_of = [](std::initializer_list<const char*> files) {
        auto scene = stage::Scene::create();
        float x = 150;
        for (const char* file : files) {
            stage::Sprite* sprite = scene->add_child(stage::Sprite::create(file));
            sprite->set_position(x, 600);
            sprite->set_scale(3);
            sprite->set_rotation(20);
            x += 300;
        }
        return scene;
    };
    st().run_with_scene(scene_of({"kept.png", "dropped.png"}));
    frames(1);
    ASSERT_TRUE(st().textures().wait_for_decodes(10));
    frames(1);
    st().replace_scene(scene_of({"kept.png"}));
    frames(1);
    const auto kept = st().textures().get("kept.png");
    EXPECT_FALSE(st().textures().has("dropped.png"));
    EXPECT_FALSE(kept->holds_pixels());
    EXPECT_EQ(st().textures().held_bytes(), 0u);
    EXPECT_EQ(stage::GlesBackend::gpu_texture_bytes(), kept->pixel_bytes());
    const Image first = renderer->read_pixels();

    lose_context();
    renderer->backend().context_lost();
    frames(1);
    const Image again = renderer->read_pixels();
    EXPECT_EQ(compare(first, again).worst, 0);
    EXPECT_FALSE(kept->holds_pixels()) << "the copy decoded for the new context stayed";
    auto software = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::software);
    software->begin();
    software->draw_tree(*st().running_scene());
    EXPECT_LE(compare(again, software->read_pixels()).share(), kStrayShare);
    st().set_renderer(nullptr);
}

// A screen's frame sends at most its bound of pictures to the GPU and leaves the others, and
// those still decoding, to later frames, which show them all.
TEST_F(GlesBackendTest, BoundedUploadsShowEveryPictureOverTheNextFrames) {
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    auto& gl = static_cast<stage::GlesBackend&>(renderer->backend());
    gl.set_filter(stage::GlesBackend::Filter::nearest);
    gl.set_upload_bytes_per_frame(2 * 20 * 20 * 4);
    for (int i = 0; i < 5; ++i)
        add_sprite(pattern_texture(20, 20, 255), {100.0f + i * 100, 500});
    const auto drawn = [&] {
        renderer->begin({0, 0, 0, 255});
        renderer->draw_tree(*root_);
        renderer->end();
        const Image image = renderer->read_pixels();
        int shown = 0;
        for (int i = 0; i < 5; ++i)
            shown += image.pixel(100 + i * 100 + 5, kHeight - 500).a == 255 &&
                     image.pixel(100 + i * 100 + 5, kHeight - 500).g != 0;
        return shown;
    };
    const int before = stage::GlesBackend::texture_uploads();
    EXPECT_EQ(drawn(), 2);
    EXPECT_EQ(drawn(), 4);
    EXPECT_EQ(drawn(), 5);
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, 5);
    gl.set_upload_bytes_per_frame(0);
    add_sprite(pattern_texture(20, 20, 255), {300, 300});
    add_sprite(pattern_texture(20, 20, 255), {400, 300});
    add_sprite(pattern_texture(20, 20, 255), {500, 300});
    drawn();
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, 8) << "without a bound, all at once";
}

// However many pictures a new screen shows, they are all on it after the bound's frames: the
// bound is in bytes, and a picture on the screen is left out for so many frames at most.
TEST_F(GlesBackendTest, ManyPicturesOfANewScreenAreAllShownWithinTheBoundsFrames) {
    auto renderer = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    auto& gl = static_cast<stage::GlesBackend&>(renderer->backend());
    gl.set_filter(stage::GlesBackend::Filter::nearest);
    gl.set_upload_bytes_per_frame(stage::GlesBackend::kScreenUploadBytesPerFrame);
    constexpr int kPictures = 160;
    for (int i = 0; i < kPictures; ++i)
        add_sprite(pattern_texture(24, 24, 255), {30.0f + i % 16 * 45, 100.0f + i / 16 * 80});
    const int before = stage::GlesBackend::texture_uploads();
    for (int frame = 0; frame < stage::GlesBackend::kWholeAfterFrames; ++frame) {
        renderer->begin({20, 30, 40, 255});
        renderer->draw_tree(*root_);
        renderer->end();
    }
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, kPictures);
    EXPECT_EQ(compare(renderer->read_pixels(), draw_with(Renderer::Kind::gles2, *root_)).worst, 0);
}

// A capture in a frame's update makes a GL image of 3 MB, which counts against the screen's
// bound: a new picture over the bound waits for the next frame, not to make the frame of the
// capture twice as long.
TEST_F(GlesBackendTest, AnImageMadeInAFrameTakesItsUploadBound) {
    auto screen = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    static_cast<stage::GlesBackend&>(screen->backend())
        .set_upload_bytes_per_frame(stage::GlesBackend::kScreenUploadBytesPerFrame);
    const auto frame = [&] {
        screen->begin({0, 0, 0, 255});
        screen->draw_tree(*root_);
        screen->end();
    };
    frame();
    add_sprite(pattern_texture(768, 512, 255), {384, 512});
    const int before = stage::GlesBackend::texture_uploads();
    auto capture = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    capture->begin({0, 0, 0, 0});
    capture->end();
    frame();
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, 0);
    frame();
    EXPECT_EQ(stage::GlesBackend::texture_uploads() - before, 1) << "alone, the first goes";
}

// Under a screen that has pictures waiting for its bound in every frame, a photo's rows wait
// for them a few frames at most: the photo is read whole all the same.
TEST_F(GlesBackendTest, APhotoIsReadWholeUnderAScreenAlwaysWaitingToSendPictures) {
    auto screen = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    static_cast<stage::GlesBackend&>(screen->backend()).set_upload_bytes_per_frame(1);
    add_sprite(pattern_texture(64, 48, 140), {300, 700})->set_scale(4);
    auto capture = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    capture->begin({0, 0, 0, 0});
    capture->draw_tree(*root_);
    capture->end();
    const Image expected = capture->read_pixels();
    stage::KeptImage photo = capture->keep_drawn();
    constexpr int kBands = 8;
    int frames = 0;
    bool read = false;
    while (!read && frames < 2 * kBands * stage::GlesBackend::kWholeAfterFrames) {
        read = photo.pixels->read_more();
        // Two new pictures a frame, over a bound that lets one through.
        add_sprite(pattern_texture(8, 8, 255), {10.0f + frames % 70 * 10, 20});
        add_sprite(pattern_texture(8, 8, 255), {10.0f + frames % 70 * 10, 40});
        screen->begin({0, 0, 0, 255});
        screen->draw_tree(*root_);
        screen->end();
        ++frames;
    }
    ASSERT_TRUE(read) << "not read after " << frames << " frames";
    EXPECT_GT(frames, kBands) << "its rows waited for none of the pictures";
    EXPECT_EQ(compare(photo.pixels->take(), expected).worst, 0);
}

// A captured image kept as a texture is shown from the GPU texture it was drawn into: nothing
// goes to the GPU again, and it shows as its read-back pixels uploaded would.
TEST_F(GlesBackendTest, ACaptureKeptAsATextureShowsWithoutAnUpload) {
    root_->add_child(stage::ColorLayer::create({90, 40, 120, 255}, 768, 1024));
    add_sprite(pattern_texture(64, 48, 140), {300, 700})->set_scale(4);
    for (const Renderer::Kind kind : {Renderer::Kind::software, Renderer::Kind::gles2}) {
        auto capture = Renderer::create_offscreen(kWidth, kHeight, kind);
        capture->begin({0, 0, 0, 0});
        capture->draw_tree(*root_);
        capture->end();
        const Image drawn = capture->read_pixels();
        stage::KeptImage kept_image = capture->keep_drawn();
        capture.reset();
        const auto kept = kept_image.texture;
        ASSERT_TRUE(kept);
        EXPECT_EQ(compare(kept_image.pixels->read_all(), drawn).worst, 0);
        EXPECT_EQ(compare(kept->image(), drawn).worst, 0);

        auto shown = stage::Node::create();
        shown->add_child(stage::Sprite::create_with_texture(kept))->set_position(384, 512);
        auto uploaded = stage::Node::create();
        uploaded->add_child(stage::Sprite::create_with_texture(stage::Texture::from_image(drawn)))
            ->set_position(384, 512);
        const Image expected = draw_with(Renderer::Kind::gles2, *uploaded);
        const int before = stage::GlesBackend::texture_uploads();
        const Image got = draw_with(Renderer::Kind::gles2, *shown);
        EXPECT_EQ(stage::GlesBackend::texture_uploads() - before,
                  kind == Renderer::Kind::gles2 ? 0 : 1);
        EXPECT_EQ(compare(got, expected).worst, 0) << "kind " << static_cast<int>(kind);
    }
}

// A kept capture's framebuffer outlives its renderer: the frame's own target stays bound, so the
// next frame does not draw into the photo it shows.
TEST_F(GlesBackendTest, AKeptCaptureLeavesTheFramesTargetBound) {
    root_->add_child(stage::ColorLayer::create({90, 40, 120, 255}, 768, 1024));
    GLint before = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &before);
    auto capture = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    capture->begin({0, 0, 0, 0});
    capture->draw_tree(*root_);
    capture->end();
    const stage::KeptImage kept = capture->keep_drawn();
    capture.reset();
    GLint after = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &after);
    EXPECT_EQ(after, before);
}

// A kept GL image is read back a band at a time: eight bands of a 1024-row image, upright, and
// its texture gets the pixels once they are read; asked for them earlier, it reads the rest.
TEST_F(GlesBackendTest, AKeptImageIsReadABandAtATimeAndItsTextureGetsThePixels) {
    root_->add_child(stage::ColorLayer::create({90, 40, 120, 255}, 768, 1024));
    add_sprite(pattern_texture(64, 48, 140), {300, 700})->set_scale(4);
    const auto kept = [&](Image& expected) {
        auto capture = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
        capture->begin({0, 0, 0, 0});
        capture->draw_tree(*root_);
        capture->end();
        expected = capture->read_pixels();
        return capture->keep_drawn();
    };
    Image expected;
    stage::KeptImage photo = kept(expected);
    EXPECT_FALSE(photo.texture->holds_pixels());
    int bands = 1;
    while (!photo.pixels->read_more())
        ++bands;
    EXPECT_EQ(bands, 8);
    EXPECT_EQ(compare(photo.pixels->take(), expected).worst, 0);
    ASSERT_TRUE(photo.texture->holds_pixels());
    EXPECT_EQ(compare(photo.texture->image(), expected).worst, 0);

    stage::KeptImage early = kept(expected);
    early.pixels->read_more();
    EXPECT_EQ(compare(early.texture->image(), expected).worst, 0);
    EXPECT_TRUE(early.pixels->read_more());
    EXPECT_EQ(compare(early.pixels->take(), expected).worst, 0);

    // After a context loss the read picture goes to the new context from its pixels.
    auto shown = stage::Node::create();
    shown->add_child(stage::Sprite::create_with_texture(photo.texture))->set_position(384, 512);
    const Image before_loss = draw_with(Renderer::Kind::gles2, *shown);
    lose_context();
    report_context_lost();
    EXPECT_EQ(compare(draw_with(Renderer::Kind::gles2, *shown), before_loss).worst, 0);
}

// Rows a lost context took with it cannot be read: the reading ends empty, and says so once.
TEST_F(GlesBackendTest, AnImageLostBeforeItIsReadEndsEmpty) {
    root_->add_child(stage::ColorLayer::create({90, 40, 120, 255}, 768, 1024));
    auto capture = Renderer::create_offscreen(kWidth, kHeight, Renderer::Kind::gles2);
    capture->begin({0, 0, 0, 0});
    capture->draw_tree(*root_);
    capture->end();
    stage::KeptImage photo = capture->keep_drawn();
    capture.reset();
    photo.pixels->read_more();
    lose_context();
    report_context_lost();
    EXPECT_TRUE(photo.pixels->read_all().empty());
    EXPECT_TRUE(photo.texture->image().empty());
}

// The photo capture comes out upright from both backends: the top of the design space is the
// first row of the image.
TEST_F(GlesBackendTest, CapturedImagesAreUprightOnBothBackends) {
    // The strip is 100 high and starts at 924, so it fills the top of the design space up to 1024.
    // Row 10 must then be red, and row 1014 must show the background's 20.
    root_->add_child(stage::ColorLayer::create({255, 0, 0, 255}, 768, 100))->set_position(0, 924);
    for (const Renderer::Kind kind : {Renderer::Kind::software, Renderer::Kind::gles2}) {
        const Image image = draw_with(kind, *root_);
        EXPECT_EQ(image.pixel(10, 10).r, 255) << "kind " << static_cast<int>(kind);
        EXPECT_EQ(image.pixel(10, kHeight - 10).r, 20) << "kind " << static_cast<int>(kind);
    }
}

// Deliberately outside the fixture, which would create a context. With none current, asking for
// GLES2 must still give a renderer that draws.
TEST(GlesBackendWithoutContext, CaptureFallsBackToTheSoftwareCanvas) {
    ASSERT_FALSE(stage::gl_context_current());
    auto renderer = Renderer::create_offscreen(16, 16, Renderer::Kind::gles2);
    EXPECT_EQ(renderer->kind(), Renderer::Kind::software);
    renderer->begin({1, 2, 3, 255});
    renderer->end();
    EXPECT_EQ(renderer->read_pixels().pixel(5, 5).b, 3);
}

// The busiest front-end frame: the hub while a tapped tile's particles play.
TEST(GlesBackendGame, HubWithItsParticlesMatchesTheSoftwareCanvas) {
    test_support::GameHarness game;
    hub_support::enter_hub(game);
    game.tap(hub_support::tile_point(game, 1).x, hub_support::tile_point(game, 1).y);
    // The particles need some frames to spread after the tap. No frame is played after this, so
    // both backends draw the same moment.
    game.frames(20);
    // Made only after the game has played, and declared after it, so it is destroyed first at the
    // end of the test.
    test_support::EglContext context(kWidth, kHeight);
    ASSERT_TRUE(context.ok()) << context.failure();
    const stage::Scene* scene = stage::Stage::instance().running_scene();
    ASSERT_NE(scene, nullptr);
    expect_backends_agree(*scene);
}

// Pictures that are small files but big and slow to decode, asked for and held: the decode
// workers of a slow phone, still busy when the next screen asks for its pictures.
std::vector<std::shared_ptr<stage::Texture>> keep_decoders_busy(int pictures) {
    test_assets::AssetFolder folder;
    folder.write_png("big.png", test_assets::solid_image(2048, 2048, {200, 100, 50, 255}));
    std::vector<std::shared_ptr<stage::Texture>> held;
    for (int i = 0; i < pictures; ++i) {
        const std::string name = "big-" + std::to_string(i) + ".png";
        std::filesystem::create_symlink(folder.path("big.png"), folder.path(name));
        held.push_back(stage::Stage::instance().textures().get(name));
    }
    return held;
}

// The design space drawn small, so that Mesa's rasteriser takes no longer than a phone's GPU.
std::unique_ptr<Renderer> small_screen(std::size_t upload_bound) {
    auto gl = stage::GlesBackend::for_image({kWidth, kHeight}, kWidth / 8, kHeight / 8);
    gl->set_upload_bytes_per_frame(upload_bound);
    return std::make_unique<Renderer>(std::move(gl), Renderer::Kind::gles2);
}

// On the screen's GL path with its upload bound, a new dress-up screen switched to while the
// workers are busy is whole after the bound's frames: what it shows waits no longer.
TEST(GlesBackendGame, ANewScreenIsWholeWithinTheFramesOfTheUploadBound) {
    test_support::GameHarness game;
    hub_support::enter_hub(game);
    test_support::EglContext context(kWidth, kHeight);
    ASSERT_TRUE(context.ok()) << context.failure();
    auto screen = small_screen(stage::GlesBackend::kScreenUploadBytesPerFrame);
    stage::Stage& st = stage::Stage::instance();
    st.set_renderer(screen.get());
    game.frames(2);
    const auto busy = keep_decoders_busy(12);
    st.replace_scene(Dressup_playarea::scene());
    game.frames(stage::GlesBackend::kWholeAfterFrames);
    const Image shown = screen->read_pixels();
    auto whole = small_screen(0);
    whole->begin();
    whole->draw_tree(*st.running_scene());
    whole->end();
    const Image expected = whole->read_pixels();
    ASSERT_EQ(shown.data().size(), expected.data().size());
    EXPECT_EQ(shown.data(), expected.data());
    st.set_renderer(nullptr);
}

}  // namespace
