/*
 * Times how long the offscreen renderer takes to draw one frame of a made-up crowded scene. The
 * pictures are painted pixel by pixel in memory, so no picture files are read. The whole node tree
 * is built and its particles are advanced before the timed loop starts, and the loop only draws.
 * Nothing updates the scene between iterations, so each one draws the same tree.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/render/image.h"
#include "stage/render/renderer.h"
#include "stage/scene/node.h"
#include "stage/scene/particle_emitter.h"
#include "stage/scene/sprite.h"

namespace {

constexpr int design_w = 768, design_h = 1024;
constexpr int sprite_count = 60;
constexpr int picture_count = 12;

// A round cut-out with a two-pixel antialiased edge and clear corners, like the game's art.
std::shared_ptr<stage::Texture> round_picture(int size, std::uint8_t shade) {
    stage::Image image(size, size);
    const float r = size / 2.0f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Half the distance in pixels from the pixel's centre to the rim, so alpha climbs from
            // 0 to 1 over the outermost two pixels. With size 50, r is 25: a pixel one unit inside
            // the rim gets 0.5 and alpha 127, while corner (0, 0) gets about -4.8, which the clamp
            // turns into 0.
            const float inside = (r - std::hypot(x + 0.5f - r, y + 0.5f - r)) / 2;
            const float a = std::fmin(1.0f, std::fmax(0.0f, inside));
            image.set_pixel(x, y,
                            {shade, static_cast<std::uint8_t>(255 - shade), 128,
                             static_cast<std::uint8_t>(a * 255)});
        }
    }
    return stage::Texture::from_image(image);
}

std::shared_ptr<stage::Texture> background_picture() {
    stage::Image image(design_w, design_h);
    for (int y = 0; y < design_h; ++y) {
        for (int x = 0; x < design_w; ++x) {
            // The divisors fit the design size to a byte: 767 / 3 and 1023 / 4 are both 255. A
            // larger design size would wrap the gradient.
            image.set_pixel(
                x, y,
                {static_cast<std::uint8_t>(x / 3), static_cast<std::uint8_t>(y / 4), 200, 255});
        }
    }
    return stage::Texture::from_image(image);
}

stage::ParticleDescription sparkle() {
    stage::ParticleDescription d;
    // The rate would fill the 100 places in about a tenth of a second, and a life of 100 far
    // outlasts the one second simulated, so the count stays at its cap.
    d.max_particles = 100;
    d.emission_rate = 1000;
    d.life = 100;
    d.angle_var = 180;
    d.speed = 60;
    d.speed_var = 40;
    d.start_size = 32;
    d.start_size_var = 8;
    d.start_spin_var = 90;
    d.start_color = {1, 0.9f, 0.5f, 0.8f};
    d.end_color = d.start_color;
    d.blend = stage::BlendMode::additive;
    d.texture = round_picture(32, 250);
    return d;
}

// A full-screen background, 60 cut-outs of 50 to 300 px (every third one turned, every fourth
// at 0.8) and a sparkle of 100 turning, tinted, additive particles: a busy screen of the game.
std::unique_ptr<stage::Node> busy_scene() {
    auto root = stage::Node::create();
    auto background = root->add_child(stage::Sprite::create_with_texture(background_picture()));
    background->set_position(design_w / 2, design_h / 2);
    std::vector<std::shared_ptr<stage::Texture>> pictures;
    for (int i = 0; i < picture_count; ++i) {
        // Integer steps from 50 to 300: i = 1 gives 72, i = 11 gives 300. The shade peaks at 220,
        // within a byte.
        pictures.push_back(
            round_picture(50 + 250 * i / (picture_count - 1), static_cast<std::uint8_t>(20 * i)));
    }
    // 12 and 5 share no factor, so over 60 sprites each picture turns up five times, once at each
    // z order.
    for (int i = 0; i < sprite_count; ++i) {
        auto sprite =
            root->add_child(stage::Sprite::create_with_texture(pictures[i % picture_count]), i % 5);
        sprite->set_position(static_cast<float>((i * 131) % design_w),
                             static_cast<float>((i * 197) % design_h));
        if (i % 3 == 0)
            sprite->set_rotation(static_cast<float>(i * 17 % 360));
        if (i % 4 == 0)
            sprite->set_scale(0.8f);
    }
    auto emitter = root->add_child(stage::ParticleEmitter::create(sparkle()), 10);
    emitter->set_position(design_w / 2, design_h / 2);
    // One second of simulation up front. The timed loop never updates the emitter, so without this
    // its particles would be missing from the measured frame.
    for (int i = 0; i < 60; ++i)
        emitter->update(1.0f / 60);
    return root;
}

void BM_DrawFullFrameHeadless(benchmark::State& state) {
    auto renderer = stage::Renderer::create_offscreen(design_w, design_h);
    const auto scene = busy_scene();
    for (auto _ : state) {
        renderer->begin({0, 0, 0, 255});
        renderer->draw_tree(*scene);
        renderer->end();
    }
}
BENCHMARK(BM_DrawFullFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
