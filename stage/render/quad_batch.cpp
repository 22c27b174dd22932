/*
 * Turns a draw list into vertices and the runs that index them. Each command adds four vertices,
 * so quad n starts at vertex 4 * n, and list order is kept.
 */
#include "stage/render/quad_batch.h"

#include "stage/render/draw_list.h"

namespace stage {
namespace {

std::uint8_t premultiplied(std::uint8_t channel, std::uint8_t alpha) {
    return static_cast<std::uint8_t>((channel * alpha + 127) / 255);
}

// The corners of one command, in QuadVertex order.
void add_quad(const DrawCommand& c, std::vector<QuadVertex>& out) {
    const Color4B t = c.tint;
    const std::uint8_t r = premultiplied(t.r, t.a), g = premultiplied(t.g, t.a),
                       b = premultiplied(t.b, t.a);
    // Local y points up but v grows downwards in the picture, so an unflipped quad has v = 1 at
    // its bottom.
    const float left = c.flip_x ? 1 : 0, right = c.flip_x ? 0 : 1;
    const float bottom = c.flip_y ? 0 : 1, top = c.flip_y ? 1 : 0;
    const struct {
        float x, y, u, v;
    } corners[] = {{0, 0, left, bottom},
                   {c.size.width, 0, right, bottom},
                   {0, c.size.height, left, top},
                   {c.size.width, c.size.height, right, top}};
    for (const auto& corner : corners) {
        const Vec2 p = c.world.apply(Vec2{corner.x, corner.y});
        out.push_back({p.x, p.y, corner.u, corner.v, r, g, b, t.a});
    }
}

}  // namespace

void QuadBatch::build(const DrawList& list) {
    vertices.clear();
    runs.clear();
    for (const DrawCommand& c : list.commands()) {
        // Only neighbours are joined, since reordering could change what covers what: textures A,
        // A, B, A in one blend mode give three runs.
        if (runs.empty() || runs.back().texture != c.texture || runs.back().blend != c.blend) {
            // Taken before this quad's vertices are added: 12 vertices so far make it quad 3.
            runs.push_back({c.texture, c.blend, static_cast<int>(vertices.size() / 4), 0});
        }
        add_quad(c, vertices);
        ++runs.back().quads;
    }
}

}  // namespace stage
