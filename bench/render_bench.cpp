#include <SDL.h>
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <time.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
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

// The busy scene's draw commands drawn by another 2D renderer, to set beside the canvas.
class OtherRenderer {
  public:
    virtual ~OtherRenderer() = default;
    virtual void draw(const stage::DrawList& list) = 0;
};

// Where a command's picture lands on a 768 x 1024 target with rows down: its centre, its size
// and its clockwise turn in degrees.
struct Placement {
    float x, y, width, height, degrees;
};

Placement place(const stage::DrawCommand& c) {
    const stage::Vec2 centre = c.world.apply({c.size.width / 2, c.size.height / 2});
    return {centre.x, design_h - centre.y, c.size.width * std::hypot(c.world.a, c.world.b),
            c.size.height * std::hypot(c.world.c, c.world.d),
            -std::atan2(c.world.b, c.world.a) * 180 / static_cast<float>(M_PI)};
}

// SDL2's software renderer into a surface, its pictures scaled and turned at the nearest
// texel (SDL's default) or linearly.
class SdlSoftware : public OtherRenderer {
  public:
    explicit SdlSoftware(SDL_ScaleMode scaling)
        : scaling_(scaling),
          target_(
              SDL_CreateRGBSurfaceWithFormat(0, design_w, design_h, 32, SDL_PIXELFORMAT_ABGR8888)),
          renderer_(SDL_CreateSoftwareRenderer(target_)) {}
    ~SdlSoftware() override {
        for (auto& [texture, sdl] : textures_)
            SDL_DestroyTexture(sdl);
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }

    void draw(const stage::DrawList& list) override {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        for (const stage::DrawCommand& c : list.commands()) {
            SDL_Texture* texture = texture_of(*c.texture);
            const Placement p = place(c);
            const SDL_FRect to{p.x - p.width / 2, p.y - p.height / 2, p.width, p.height};
            SDL_SetTextureColorMod(texture, c.tint.r, c.tint.g, c.tint.b);
            SDL_SetTextureAlphaMod(texture, c.tint.a);
            SDL_SetTextureBlendMode(texture, c.blend == stage::BlendMode::additive
                                                 ? SDL_BLENDMODE_ADD
                                                 : SDL_BLENDMODE_BLEND);
            SDL_RenderCopyExF(renderer_, texture, nullptr, &to, p.degrees, nullptr, SDL_FLIP_NONE);
        }
        SDL_RenderPresent(renderer_);
    }

    bool ok() const { return renderer_ != nullptr; }

  private:
    SDL_Texture* texture_of(const stage::Texture& texture) {
        SDL_Texture*& sdl = textures_[&texture];
        if (!sdl) {
            const stage::Image& image = texture.image();
            sdl = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                    image.width(), image.height());
            SDL_UpdateTexture(sdl, nullptr, image.data().data(), image.width() * 4);
            SDL_SetTextureScaleMode(sdl, scaling_);
        }
        return sdl;
    }

    SDL_ScaleMode scaling_;
    SDL_Surface* target_;
    SDL_Renderer* renderer_;
    std::unordered_map<const stage::Texture*, SDL_Texture*> textures_;
};

// cairo's image surface, its pictures sampled by the given filter.
class Cairo : public OtherRenderer {
  public:
    explicit Cairo(cairo_filter_t filter)
        : filter_(filter),
          target_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, design_w, design_h)),
          cr_(cairo_create(target_)) {}
    ~Cairo() override {
        for (auto& [texture, surface] : surfaces_)
            cairo_surface_destroy(surface);
        cairo_destroy(cr_);
        cairo_surface_destroy(target_);
    }

    void draw(const stage::DrawList& list) override {
        cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr_, 0, 0, 0, 1);
        cairo_paint(cr_);
        for (const stage::DrawCommand& c : list.commands()) {
            const stage::Image& image = c.texture->image();
            // Texels (rows down) to the target (rows down), through the command's world.
            const float kx = c.size.width / image.width(), ky = c.size.height / image.height();
            const stage::Affine& w = c.world;
            cairo_matrix_t m;
            cairo_matrix_init(&m, w.a * kx, -w.b * kx, -w.c * ky, w.d * ky,
                              w.c * c.size.height + w.tx, design_h - w.d * c.size.height - w.ty);
            cairo_save(cr_);
            cairo_set_matrix(cr_, &m);
            cairo_set_operator(cr_, c.blend == stage::BlendMode::additive ? CAIRO_OPERATOR_ADD
                                                                          : CAIRO_OPERATOR_OVER);
            cairo_set_source_surface(cr_, surface_of(*c.texture), 0, 0);
            cairo_pattern_set_filter(cairo_get_source(cr_), filter_);
            // Nothing past the picture's edge: the paint covers the picture alone.
            cairo_paint_with_alpha(cr_, c.tint.a / 255.0);
            cairo_restore(cr_);
        }
        cairo_surface_flush(target_);
    }

  private:
    // The picture premultiplied, as cairo keeps its pixels (ARGB in native words).
    cairo_surface_t* surface_of(const stage::Texture& texture) {
        cairo_surface_t*& surface = surfaces_[&texture];
        if (!surface) {
            const stage::Image& image = texture.image();
            surface =
                cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width(), image.height());
            auto* out = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
            const int stride = cairo_image_surface_get_stride(surface) / 4;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const stage::Color4B p = image.pixel(x, y);
                    const auto times_alpha = [&](std::uint8_t v) { return v * p.a / 255u; };
                    out[y * stride + x] = std::uint32_t{p.a} << 24 | times_alpha(p.r) << 16 |
                                          times_alpha(p.g) << 8 | times_alpha(p.b);
                }
            }
            cairo_surface_mark_dirty(surface);
        }
        return surface;
    }

    cairo_filter_t filter_;
    cairo_surface_t* target_;
    cairo_t* cr_;
    std::unordered_map<const stage::Texture*, cairo_surface_t*> surfaces_;
};

double thread_ms(const std::function<void()>& work) {
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return (end.tv_sec - start.tv_sec) * 1e3 + (end.tv_nsec - start.tv_nsec) / 1e6;
}

double median(std::vector<double> values) {
    std::nth_element(values.begin(), values.begin() + values.size() / 2, values.end());
    return values[values.size() / 2];
}

// The busy frame drawn by the canvas, SDL2's software renderer (nearest, as it scales by
// default, and linear) and cairo with its nearest and its bilinear ("good") filters, a few
// frames of each in turn: the median frame of each in ms of the thread, and each other's over
// the canvas's.
void BM_SoftwareFrameAgainstSdlAndCairo(benchmark::State& state) {
    auto canvas = stage::Renderer::create_offscreen(design_w, design_h);
    const auto scene = busy_scene();
    stage::DrawList commands;
    stage::collect_draw_commands(*scene, commands);
    SdlSoftware sdl(SDL_ScaleModeNearest), sdl_linear(SDL_ScaleModeLinear);
    if (!sdl.ok() || !sdl_linear.ok()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    Cairo nearest(CAIRO_FILTER_NEAREST), good(CAIRO_FILTER_GOOD);
    const struct {
        const char* name;
        OtherRenderer* renderer;
    } others[] = {{"sdl", &sdl},
                  {"sdl_linear", &sdl_linear},
                  {"cairo_nearest", &nearest},
                  {"cairo_good", &good}};
    std::vector<double> ours;
    std::vector<std::vector<double>> theirs(std::size(others));
    // Rounds of a few frames of each in turn: each draws from caches of its own, as in a game's
    // frames, and all of them meet the same moments of a busy machine.
    constexpr int kFramesARound = 10;
    for (auto _ : state) {
        for (int frame = 0; frame < kFramesARound; ++frame) {
            ours.push_back(thread_ms([&] {
                canvas->begin({0, 0, 0, 255});
                canvas->draw_tree(*scene);
                canvas->end();
            }));
        }
        for (std::size_t i = 0; i < std::size(others); ++i) {
            for (int frame = 0; frame < kFramesARound; ++frame)
                theirs[i].push_back(thread_ms([&] { others[i].renderer->draw(commands); }));
        }
    }
    const double own = median(ours);
    state.counters["canvas_ms"] = own;
    for (std::size_t i = 0; i < std::size(others); ++i) {
        const double ms = median(theirs[i]);
        state.counters[std::string(others[i].name) + "_ms"] = ms;
        state.counters[std::string(others[i].name) + "_over_canvas"] = ms / own;
    }
}
BENCHMARK(BM_SoftwareFrameAgainstSdlAndCairo)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
