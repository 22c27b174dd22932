#include "stage/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "stage/assets/texture.h"
#include "stage/base/log.h"
#include "stage/scene/node.h"

namespace stage {
namespace {

// Pictures no longer alive lose their GPU copies this often.
constexpr int sweep_interval_frames = 120;
constexpr float radians_to_degrees = static_cast<float>(180.0 / M_PI);
// Two triangles over the corners 0-1-2-3 of a quad.
constexpr std::array<int, 6> quad_indices{0, 1, 2, 0, 2, 3};

SDL_BlendMode sdl_blend(BlendMode blend) {
    switch (blend) {
        case BlendMode::additive:
            return SDL_BLENDMODE_ADD;
        case BlendMode::none:
            return SDL_BLENDMODE_NONE;
        case BlendMode::normal:
            break;
    }
    return SDL_BLENDMODE_BLEND;
}

SDL_RendererFlip sdl_flip(bool horizontal, bool vertical) {
    return static_cast<SDL_RendererFlip>((horizontal ? SDL_FLIP_HORIZONTAL : 0) |
                                         (vertical ? SDL_FLIP_VERTICAL : 0));
}

// True when the transform is a rotation and a scale, with no skew (its columns are
// perpendicular).
bool is_rotation_and_scale(const Affine& m) {
    const float dot = m.a * m.c + m.b * m.d;
    const float n1 = m.a * m.a + m.b * m.b;
    const float n2 = m.c * m.c + m.d * m.d;
    return dot * dot <= 1e-10f * n1 * n2;
}

// Maps design space (y up) onto SDL's target space (y down), both in design units.
class ScreenMapping {
  public:
    explicit ScreenMapping(float design_height) : height_(design_height) {}

    SDL_FPoint point(Vec2 p) const { return {p.x, height_ - p.y}; }

    // The target rectangle of an axis-aligned transform, and whether it mirrors each axis.
    SDL_FRect axis_aligned_rect(const Affine& world, Size size) const {
        const float x0 = world.tx, x1 = world.tx + world.a * size.width;
        const float y0 = height_ - world.ty, y1 = height_ - (world.ty + world.d * size.height);
        return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
    }

    // The four corners of (0, 0, size), in the order bottom left, bottom right, top right,
    // top left, with their picture coordinates.
    std::array<SDL_Vertex, 4> quad(const Affine& world, Size size, Color4B tint, bool flip_x,
                                   bool flip_y) const {
        const SDL_Color color{tint.r, tint.g, tint.b, tint.a};
        const float u0 = flip_x ? 1.0f : 0.0f, u1 = 1.0f - u0;
        const float v_top = flip_y ? 1.0f : 0.0f, v_bottom = 1.0f - v_top;
        return {{{point(world.apply(Vec2{0, 0})), color, {u0, v_bottom}},
                 {point(world.apply(Vec2{size.width, 0})), color, {u1, v_bottom}},
                 {point(world.apply(Vec2{size.width, size.height})), color, {u1, v_top}},
                 {point(world.apply(Vec2{0, size.height})), color, {u0, v_top}}}};
    }

  private:
    float height_;
};

void copy_axis_aligned(SDL_Renderer* renderer, SDL_Texture* texture, const ScreenMapping& screen,
                       const Affine& world, Size size, bool flip_x, bool flip_y) {
    const SDL_FRect dst = screen.axis_aligned_rect(world, size);
    const SDL_RendererFlip flip = sdl_flip((world.a < 0) != flip_x, (world.d < 0) != flip_y);
    if (flip == SDL_FLIP_NONE) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
    } else {
        SDL_RenderCopyExF(renderer, texture, nullptr, &dst, 0, nullptr, flip);
    }
}

// world = rotation * scale(sx, sy) with sx > 0; a negative sy mirrors the picture vertically.
void copy_rotated(SDL_Renderer* renderer, SDL_Texture* texture, const ScreenMapping& screen,
                  const Affine& world, Size size, bool flip_x, bool flip_y) {
    const float sx = std::hypot(world.a, world.b);
    const float sy = (world.a * world.d - world.b * world.c) / sx;
    const float degrees = std::atan2(-world.b, world.a) * radians_to_degrees;
    const SDL_FPoint centre = screen.point(world.apply(Vec2{size.width / 2, size.height / 2}));
    const float w = sx * size.width, h = std::fabs(sy) * size.height;
    const SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w, h};
    SDL_RenderCopyExF(renderer, texture, nullptr, &dst, degrees, nullptr,
                      sdl_flip(flip_x, (sy < 0) != flip_y));
}

void draw_quad(SDL_Renderer* renderer, SDL_Texture* texture,
               const std::array<SDL_Vertex, 4>& corners) {
    SDL_RenderGeometry(renderer, texture, corners.data(), static_cast<int>(corners.size()),
                       quad_indices.data(), static_cast<int>(quad_indices.size()));
}

}  // namespace

std::unique_ptr<Renderer> Renderer::create_offscreen(int width, int height) {
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
    if (!renderer) {
        log("cannot draw into an image of %d x %d: %s", width, height, SDL_GetError());
        SDL_FreeSurface(surface);
        return nullptr;
    }
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    return std::unique_ptr<Renderer>(new Renderer(renderer, surface, size, width, height));
}

std::unique_ptr<Renderer> Renderer::create_for_window(SDL_Window* window, Size design_size) {
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!renderer)
        renderer = SDL_CreateRenderer(window, -1, 0);
    if (!renderer) {
        log("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(renderer, &width, &height);
    return std::unique_ptr<Renderer>(new Renderer(renderer, nullptr, design_size, width, height));
}

Renderer::Renderer(SDL_Renderer* renderer, SDL_Surface* surface, Size design, int out_w, int out_h)
    : renderer_(renderer), surface_(surface), design_(design), out_w_(out_w), out_h_(out_h) {}

Renderer::~Renderer() {
    for (const auto& entry : textures_) {
        if (entry.second.texture)
            SDL_DestroyTexture(entry.second.texture);
    }
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
}

void Renderer::begin(Color4B clear) {
    // A window may have been resized since the last frame.
    if (!surface_)
        SDL_GetRendererOutputSize(renderer_, &out_w_, &out_h_);
    SDL_RenderSetScale(renderer_, out_w_ / design_.width, out_h_ / design_.height);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
    SDL_RenderClear(renderer_);
    if (++frames_since_sweep_ >= sweep_interval_frames)
        sweep_textures();
}

void Renderer::draw_tree(const Node& root) {
    root.visit(*this, Affine::identity());
}

void Renderer::end() {
    if (surface_) {
        SDL_RenderFlush(renderer_);
    } else {
        SDL_RenderPresent(renderer_);
    }
}

Image Renderer::read_pixels() const {
    if (!surface_)
        return {};
    SDL_RenderFlush(renderer_);
    Image image(out_w_, out_h_);
    const size_t row_bytes = static_cast<size_t>(out_w_) * 4;
    for (int y = 0; y < out_h_; ++y) {
        std::memcpy(image.data().data() + y * row_bytes,
                    static_cast<const std::uint8_t*>(surface_->pixels) + y * surface_->pitch,
                    row_bytes);
    }
    return image;
}

void Renderer::draw_texture(const Texture& texture, const Affine& world, Size size, Color4B tint,
                            BlendMode blend, bool flip_x, bool flip_y) {
    if ((tint.a == 0 && blend != BlendMode::none) || size.width <= 0 || size.height <= 0)
        return;
    SDL_Texture* sdl = sdl_texture(texture);
    if (!sdl)
        return;
    SDL_SetTextureBlendMode(sdl, sdl_blend(blend));
    const ScreenMapping screen(design_.height);
    if (!world.axis_aligned() && !is_rotation_and_scale(world)) {
        draw_quad(renderer_, sdl, screen.quad(world, size, tint, flip_x, flip_y));
        return;
    }
    SDL_SetTextureColorMod(sdl, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(sdl, tint.a);
    if (world.axis_aligned()) {
        copy_axis_aligned(renderer_, sdl, screen, world, size, flip_x, flip_y);
    } else {
        copy_rotated(renderer_, sdl, screen, world, size, flip_x, flip_y);
    }
}

void Renderer::fill_rect(const Affine& world, Size size, Color4B color) {
    if (color.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    const ScreenMapping screen(design_.height);
    if (world.axis_aligned()) {
        SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
        const SDL_FRect dst = screen.axis_aligned_rect(world, size);
        SDL_RenderFillRectF(renderer_, &dst);
    } else {
        draw_quad(renderer_, nullptr, screen.quad(world, size, color, false, false));
    }
}

SDL_Texture* Renderer::sdl_texture(const Texture& texture) {
    const auto known = textures_.find(texture.id());
    if (known != textures_.end())
        return known->second.texture;
    SDL_Texture* sdl = SDL_CreateTextureFromSurface(renderer_, texture.surface());
    if (!sdl) {
        log_once("texture:" + std::to_string(texture.id()), "cannot upload picture %s: %s",
                 texture.name().c_str(), SDL_GetError());
    }
    // A failed upload is kept as null, so that it is not tried again every frame.
    textures_.emplace(texture.id(), Cached{texture.weak_from_this(), sdl});
    return sdl;
}

void Renderer::sweep_textures() {
    frames_since_sweep_ = 0;
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.source.expired()) {
            if (it->second.texture)
                SDL_DestroyTexture(it->second.texture);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace stage
