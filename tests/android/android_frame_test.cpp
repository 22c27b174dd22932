#include "platform/android/android_game.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>

#include "scaffold/design_size.h"
#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
#include "stage/render/gles_backend.h"
#include "stage/render/renderer.h"
#include "stage/render/software_canvas.h"
#include "stage/run/stage.h"
#include "stage/scene/scene.h"
#include "tests/support/egl_context.h"

namespace {

constexpr int kWidth = 540, kHeight = 960;
// What the host's surface shows now, rows from the top.
stage::Image surface_pixels() {
    stage::Image bottom_up(kWidth, kHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data().data());
    return bottom_up.flipped_vertically();
}

// The running scene as the software canvas paints it, by default at the surface's size.
stage::Image software_picture(int width = kWidth, int height = kHeight) {
    stage::SoftwareCanvas canvas(kDesignSize, width, height);
    stage::DrawList commands;
    stage::collect_draw_commands(*stage::Stage::instance().running_scene(), commands);
    canvas.begin({0, 0, 0, 255});
    canvas.draw(commands);
    return canvas.read_pixels();
}

// The mean difference of the colour channels: the frame samples linearly where the canvas
// takes the nearest texel, so edges differ a little, whole pictures never.
double mean_difference(const stage::Image& a, const stage::Image& b) {
    double sum = 0;
    for (size_t i = 0; i < a.data().size(); ++i) {
        if (i % 4 != 3)
            sum += std::abs(a.data()[i] - b.data()[i]);
    }
    return sum / (a.data().size() / 4 * 3);
}

void run_frames(int count) {
    for (int i = 0; i < count; ++i)
        android_game::frame(1.0 / 60);
}

// The host's GL thread: a context and its surface, then the size, then frames; after a pause
// the surface comes back with a new context.
TEST(AndroidFrame, DrawsTheGameIntoTheBoundSurfaceAgainAfterANewContext) {
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("makeover-frame-" + std::to_string(::getpid()));
    std::optional<test_support::EglContext> context;
    context.emplace(kWidth, kHeight);
    ASSERT_TRUE(context->ok()) << context->failure();
    android_game::surface_created();
    android_game::start({data.string(), "", "", MAKEOVER_PACK_DIR}, "en",
                        {static_cast<float>(kWidth), static_cast<float>(kHeight)}, nullptr);
    run_frames(30);
    const stage::Image first = surface_pixels();
    EXPECT_LT(mean_difference(first, software_picture()), 3.0);
    EXPECT_GT(mean_difference(first, stage::Image(kWidth, kHeight)), 50.0) << "nothing drawn";

    // A photo taken in a frame's callbacks, as the photo screen takes it: drawn by GLES2 in the
    // frame's context, upright, and the frame still reaches the surface.
    stage::Image photo;
    stage::Stage::instance().running_scene()->schedule_once("photo", 0, [&](float) {
        auto capture = stage::Renderer::create_offscreen(768, 1024);
        EXPECT_EQ(capture->kind(), stage::Renderer::Kind::gles2);
        capture->begin();
        capture->draw_tree(*stage::Stage::instance().running_scene());
        capture->end();
        photo = capture->read_pixels();
    });
    run_frames(1);
    ASSERT_EQ(photo.width(), 768);
    EXPECT_LT(mean_difference(photo, software_picture(768, 1024)), 3.0);
    EXPECT_LT(mean_difference(surface_pixels(), software_picture()), 3.0);

    android_game::pause();
    context.reset();
    context.emplace(kWidth, kHeight);
    ASSERT_TRUE(context->ok()) << context->failure();
    android_game::surface_created();
    android_game::resume();
    // The pictures go to the new context, taken at the next frame, under the screen's upload
    // bound, as a new screen's.
    run_frames(1 + stage::GlesBackend::kWholeAfterFrames);
    EXPECT_LT(mean_difference(surface_pixels(), software_picture()), 3.0);

    // Low memory: what the screen does not show goes, what it shows is drawn as before, and
    // again after the next context loss.
    stage::TextureCache& textures = stage::Stage::instance().textures();
    textures.get("Background-1.png");
    android_game::trim_memory(80);
    EXPECT_TRUE(textures.has("Background-1.png")) << "a trim waits for the frame's thread";
    run_frames(1);
    EXPECT_FALSE(textures.has("Background-1.png"));
    run_frames(stage::GlesBackend::kWholeAfterFrames);
    EXPECT_LT(mean_difference(surface_pixels(), software_picture()), 3.0);
    context.reset();
    context.emplace(kWidth, kHeight);
    ASSERT_TRUE(context->ok()) << context->failure();
    android_game::surface_created();
    // The new context is taken at the start of the next frame; the screen is whole within the
    // upload bound's frames after that, while its animations go on.
    run_frames(1 + stage::GlesBackend::kWholeAfterFrames);
    EXPECT_LT(mean_difference(surface_pixels(), software_picture()), 3.0);
    std::filesystem::remove_all(data);
}

}  // namespace
