#include "stage/render/quad_batch.h"

#include <cmath>

#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"

namespace stage {
namespace {

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// Where a target of `pixels` shows the design space: pixels per design unit, and the height.
struct TargetScale {
    float x, y, design_height;
};

// The design-space shift that puts a picture drawn upright and texel for pixel onto whole
// pixels, its first column and row those whose centres it covers first; none for others.
Vec2 whole_pixel_shift(const DrawCommand& c, const TargetScale& to) {
    const Affine& w = c.world;
    if (!c.texture || w.b != 0 || w.c != 0 || c.texture->width() <= 0 || c.texture->height() <= 0)
        return {0, 0};
    const float texel_x = to.x * w.a * c.size.width / c.texture->width();
    const float texel_y = to.y * w.d * c.size.height / c.texture->height();
    if (std::abs(texel_x) != 1 || std::abs(texel_y) != 1)
        return {0, 0};
    const Rect box = w.apply(Rect(0, 0, c.size.width, c.size.height));
    const float left = box.min_x() * to.x, top = (to.design_height - box.max_y()) * to.y;
    return {(std::ceil(left - 0.5f) - left) / to.x, -(std::ceil(top - 0.5f) - top) / to.y};
}

// The corners of one command, in QuadVertex order.
void add_quad(const DrawCommand& c, const TargetScale& to, std::vector<QuadVertex>& out) {
    const Color4B t = c.tint;
    const std::uint8_t r = premultiplied(t.r, t.a), g = premultiplied(t.g, t.a),
                       b = premultiplied(t.b, t.a);
    const float left = c.flip_x ? 1 : 0, right = c.flip_x ? 0 : 1;
    const float bottom = c.flip_y ? 0 : 1, top = c.flip_y ? 1 : 0;
    const struct {
        float x, y, u, v;
    } corners[] = {{0, 0, left, bottom},
                   {c.size.width, 0, right, bottom},
                   {0, c.size.height, left, top},
                   {c.size.width, c.size.height, right, top}};
    const Vec2 shift = whole_pixel_shift(c, to);
    for (const auto& corner : corners) {
        const Vec2 p = c.world.apply(Vec2{corner.x, corner.y});
        out.push_back({p.x + shift.x, p.y + shift.y, corner.u, corner.v, r, g, b, t.a});
    }
}

}  // namespace

void QuadBatch::build(const DrawList& list, Size design, Size pixels) {
    const TargetScale to{pixels.width / design.width, pixels.height / design.height, design.height};
    vertices.clear();
    runs.clear();
    for (const DrawCommand& c : list.commands()) {
        if (runs.empty() || runs.back().texture != c.texture || runs.back().blend != c.blend) {
            runs.push_back({c.texture, c.blend, static_cast<int>(vertices.size() / 4), 0});
        }
        add_quad(c, to, vertices);
        ++runs.back().quads;
    }
}

}  // namespace stage
